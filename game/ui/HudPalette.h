// The interface's colours, as the designers set them in content/interface.json; the values here are
// what a palette starts with before the file is read.
#pragma once

#include <array>
#include <glm/vec4.hpp>
#include <utility>

namespace Tarnwick::Views {

struct HudPalette {
  glm::vec4 White{1.0f, 1.0f, 1.0f, 1.0f};
  glm::vec4 Ink{0.17f, 0.12f, 0.24f, 1.0f};       // text on white panels
  glm::vec4 InkSoft{0.17f, 0.12f, 0.24f, 0.55f};  // captions on white panels
  glm::vec4 Rim{0.16f, 0.08f, 0.22f, 0.9f};       // the outline of white text over the scene
  glm::vec4 Shade{0.0f, 0.0f, 0.0f, 0.35f};       // pills and round buttons over the scene
  glm::vec4 Dim{0.05f, 0.03f, 0.09f, 0.62f};      // the backdrop behind a pop-up
  glm::vec4 Backdrop{0.12f, 0.09f, 0.2f, 0.94f};  // the shop's full-screen backdrop
  glm::vec4 Green{0.27f, 0.78f, 0.36f, 1.0f};     // video buttons, switches that are on, the revive ring
  glm::vec4 Orange{1.0f, 0.56f, 0.14f, 1.0f};     // the main button of a screen
  glm::vec4 Gold{1.0f, 0.78f, 0.16f, 1.0f};       // coins
  glm::vec4 GoldDeep{0.62f, 0.36f, 0.02f, 1.0f};  // the outline of coin texts
  glm::vec4 Red{0.93f, 0.23f, 0.25f, 1.0f};       // game over, crosses, close buttons
  glm::vec4 Blue{0.22f, 0.47f, 0.92f, 1.0f};      // links
  glm::vec4 Peel{1.0f, 0.6f, 0.16f, 1.0f};        // the progress bar's fill
  glm::vec4 Lime{0.55f, 0.9f, 0.35f, 1.0f};       // confetti
  glm::vec4 Off{0.6f, 0.6f, 0.66f, 1.0f};         // switches that are off

  // The file's names for the colours, in the order above.
  static constexpr std::array<std::pair<const char*, glm::vec4 HudPalette::*>, 16> Entries() {
    return {{{"white", &HudPalette::White},
             {"ink", &HudPalette::Ink},
             {"inkSoft", &HudPalette::InkSoft},
             {"rim", &HudPalette::Rim},
             {"shade", &HudPalette::Shade},
             {"dim", &HudPalette::Dim},
             {"backdrop", &HudPalette::Backdrop},
             {"green", &HudPalette::Green},
             {"orange", &HudPalette::Orange},
             {"gold", &HudPalette::Gold},
             {"goldDeep", &HudPalette::GoldDeep},
             {"red", &HudPalette::Red},
             {"blue", &HudPalette::Blue},
             {"peel", &HudPalette::Peel},
             {"lime", &HudPalette::Lime},
             {"off", &HudPalette::Off}}};
  }
};

}  // namespace Tarnwick::Views
