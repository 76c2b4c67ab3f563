/*
 * Builds the rating question as a hidden layer over the whole canvas: a dimmer at the back, then
 * the panel with its stars and a way out. Pressing a star sends its number at once through the
 * game controller, with no separate confirm step.
 */
#include "game/ui/panels/RatePanel.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/game_flow/GameController.h"
#include "game/ui/UIController.h"

namespace Tarnwick::Views {

namespace {

constexpr int kStars = 5;

void Stars(HudBuilder& hud, eng::SceneObject& face, const RateLayout& layout) {
  auto& row = hud.Placed("Stars", face, layout.stars);
  for (int i = 0; i < kStars; ++i) {
    const int stars = i + 1;
    // Integer division makes the middle star zero: five stars give -2 to 2, so a step of 100 puts
    // them at -200 to 200. An even count would sit off centre.
    const float x = static_cast<float>(i - kStars / 2) * layout.starStep;
    auto& star = hud.Placed("Star" + std::to_string(stars), row, {0.5f, 0.5f}, {x, 0.0f}, glm::vec2(layout.starSize));
    hud.Picture(star, "star", layout.starEmpty).setPreserveAspect(true);
    // The number is captured by value, so each star keeps its own, from 1 to 5.
    hud.Press(star, [stars] {
      if (GameController* gc = GameController::Instance) gc->SendCustomRate(stars);
    });
    // The full star lies over the empty one as its inactive child. Picture leaves it deaf to taps,
    // so once shown it does not block the star's button.
    auto& filled = HudBuilder::Hidden(hud.Node("Filled", star));
    eng::ui::Image& image = hud.Picture(filled, "star", layout.starFull);
    image.setPreserveAspect(true);
    // Entry 0 is the first star. The image's object is what is inactive, so that is what has to be
    // activated to show it.
    hud.ui.ratedStars.push_back(&image);
  }
}

}  // namespace

void BuildRatePanel(HudBuilder& hud, eng::SceneObject& canvas, const RateLayout& layout) {
  auto& rate = HudBuilder::Hidden(hud.Node("CustomRatePanel", canvas));
  // The question waits for an answer: taps beside the panel reach nothing behind it.
  auto& dim = hud.Node("Dim", rate);
  hud.Picture(dim, "white", layout.dim).setRaycastTarget(true);
  // The dimmer hangs on the root, outside this node, so it also covers the strips beyond the safe
  // area.
  auto& safe = hud.SafeContent(rate);
  auto& panel = hud.Placed("Panel", safe, layout.panel);
  hud.PanelShadow(panel);
  auto& face = hud.Node("Face", panel);
  hud.Picture(face, "rounded", layout.panelColour, true).setRaycastTarget(true);
  auto& title = hud.Placed("Title", face, layout.title.place);
  hud.Label(title, "", layout.title.fontSize, layout.title.colour);
  hud.Phrase(title, "LikeTheGame");
  auto& message = hud.Placed("Message", face, layout.message.place);
  hud.Label(message, "", layout.message.fontSize, layout.message.colour, false);
  hud.Phrase(message, "RateQuindle");
  Stars(hud, face, layout);
  hud.PillButton("NotNowButton", face, layout.notNow, nullptr, "NotNow", [] {
    if (GameController* gc = GameController::Instance) gc->CancelRate();
  });
  hud.ui.ratePanel = &rate;
}

}  // namespace Tarnwick::Views
