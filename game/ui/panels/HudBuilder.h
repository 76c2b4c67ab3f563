// The shorthands the HUD's panels are built with: every element gets a rectangle transform, pictures,
// texts, phrases, buttons, coins and pop-ups are made the same way everywhere, in the shared look the
// designers set in the "style" part of content/hud.json.
#pragma once

#include <functional>
#include <string>

#include "game/ui/LayoutFields.h"

namespace eng {
class Animator;
class Scene;
class SceneObject;
}  // namespace eng

namespace eng::ui {
class Button;
class Canvas;
class Image;
class LocalizedText;
class RectTransform;
class Text;
}  // namespace eng::ui

namespace Tarnwick::Behaviours {
class UiPop;
class UiPulse;
}  // namespace Tarnwick::Behaviours

namespace Tarnwick::Views {

class UIController;

// White text with a dark rim and a soft drop, readable over any fruit or café.
struct HudTextStyle {
  glm::vec4 colour{0.0f}, rim{0.0f};
  float rimWidth = 0.0f, bigRimWidth = 0.0f;
  float bigFrom = 0.0f;  // font sizes above this get the big rim
  Shadow shadow;
  template <class V>
  void visit(V& v) {
    v("colour", colour);
    v("rim", rim);
    v("rimWidth", rimWidth, kWidth);
    v("bigRimWidth", bigRimWidth, kWidth);
    v("bigFrom", bigFrom, kFontSize);
    v("shadow", shadow);
  }
};

// A pill button: a darker lip under its face gives it depth; the icon and text sit in a padded row.
struct PillStyle {
  glm::vec2 lipOffset{0.0f};
  float lipShade = 0.0f;  // of the face's colour
  float padding = 0.0f;
  float spacing = 0.0f, iconSize = 0.0f;  // shares of the pill's height
  glm::vec4 ink{0.0f};                    // the icon and the text
  template <class V>
  void visit(V& v) {
    v("lipOffset", lipOffset, kOffset);
    v("lipShade", lipShade, {0.0f, 1.0f});
    v("padding", padding, kLength);
    v("spacing", spacing, kScale);
    v("iconSize", iconSize, kScale);
    v("ink", ink);
  }
};

// A coin with a dollar on it; the sign's raise and size are shares of the coin's.
struct CoinStyle {
  glm::vec4 colour{0.0f}, signColour{0.0f};
  float signRaise = 0.0f, signSize = 0.0f;
  template <class V>
  void visit(V& v) {
    v("colour", colour);
    v("signColour", signColour);
    v("signRaise", signRaise, kScale);
    v("signSize", signSize, kScale);
  }
};

struct HudStyle {
  float shrinkToFit = 0.0f;  // the smallest share of its size a text shrinks to when it does not fit
  HudTextStyle hudText;
  Shadow buttonText;
  PillStyle pill;
  float roundIconSize = 0.0f;  // share of a round button's size
  CoinStyle coin;
  float bumpSeconds = 0.0f, bumpPeakAt = 0.0f;  // the swell of a counter that changed
  Edges panelShadow;                            // under the white panels
  glm::vec4 panelShadowColour{0.0f};
  template <class V>
  void visit(V& v) {
    v("shrinkToFit", shrinkToFit, {0.0f, 1.0f});
    v("hudText", hudText);
    v("buttonTextShadow", buttonText);
    v("pill", pill);
    v("roundIconSize", roundIconSize, kScale);
    v("coin", coin);
    v("bumpSeconds", bumpSeconds, kSeconds);
    v("bumpPeakAt", bumpPeakAt, kSeconds);
    v("panelShadow", panelShadow);
    v("panelShadowColour", panelShadowColour);
  }
};

class HudBuilder {
 public:
  // The colour of a picture that takes taps and shows nothing.
  static constexpr glm::vec4 kInvisible{0.0f};

  HudBuilder(eng::Scene& scene, UIController& ui, eng::ui::Canvas& canvas, const HudStyle& style)
      : scene_(scene), canvas_(canvas), ui(ui), style(style) {}

  eng::SceneObject& Node(const std::string& name, eng::SceneObject& parent);
  eng::SceneObject& Placed(const std::string& name, eng::SceneObject& parent, const Place& place);
  eng::SceneObject& Placed(const std::string& name, eng::SceneObject& parent, glm::vec2 anchor, glm::vec2 position,
                           glm::vec2 size);
  eng::SceneObject& Stretched(const std::string& name, eng::SceneObject& parent, const Edges& edges);
  static eng::SceneObject& Hidden(eng::SceneObject& o);
  static eng::ui::RectTransform& Rect(eng::SceneObject& o);

  eng::ui::Image& Picture(eng::SceneObject& o, const char* sprite, glm::vec4 colour, bool sliced = false);
  eng::ui::Image& Icon(eng::SceneObject& parent, const char* sprite, glm::vec4 colour, glm::vec2 anchor,
                       glm::vec2 position, glm::vec2 size);
  eng::ui::Image& Icon(eng::SceneObject& parent, const char* sprite, const IconBox& box);
  eng::ui::Text& Label(eng::SceneObject& o, std::string text, float size, glm::vec4 colour, bool bold = true);
  eng::ui::Text& HudLabel(eng::SceneObject& o, std::string text, float size);
  // The text on a coloured button, lifted off it by a soft shadow.
  eng::ui::Text& ButtonLabel(eng::SceneObject& o, float size, glm::vec4 colour);
  eng::ui::Text& Styled(eng::ui::Text& text, const Outline& outline, const Shadow& shadow);
  eng::ui::LocalizedText& Phrase(eng::SceneObject& o, const std::string& key);
  eng::ui::Button& Press(eng::SceneObject& o, std::function<void()> onClick);

  // A pill button with an optional icon on its left and a phrase on it.
  eng::SceneObject& PillButton(const std::string& name, eng::SceneObject& parent, const PillLayout& layout,
                               const char* icon, const std::string& phrase, std::function<void()> onClick);
  eng::SceneObject& RoundButton(const std::string& name, eng::SceneObject& parent, const RoundButtonLayout& layout,
                                const char* icon, std::function<void()> onClick);
  eng::SceneObject& Coin(eng::SceneObject& parent, const CoinSpot& spot);
  // Spans the screen with its content fitted to the safe area.
  eng::SceneObject& SafeContent(eng::SceneObject& parent);
  eng::SceneObject& PanelShadow(eng::SceneObject& panel);

  Behaviours::UiPop& PopIn(eng::SceneObject& o, const Pop& pop);
  Behaviours::UiPulse& Pulsing(eng::SceneObject& o, const Pulse& pulse);
  // A quick swell of `peak` times the size, for the counters when they change.
  eng::Animator& Bumper(eng::SceneObject& o, float peak);

 private:
  eng::Scene& scene_;
  eng::ui::Canvas& canvas_;

 public:
  UIController& ui;
  const HudStyle& style;
};

}  // namespace Tarnwick::Views
