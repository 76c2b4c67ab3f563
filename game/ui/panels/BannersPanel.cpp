#include "game/ui/panels/BannersPanel.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/UIController.h"
#include "game/ui/UiEffects.h"

namespace Tarnwick::Views {

namespace {

// The object hides itself when its pieces are done.
eng::SceneObject& Burst(HudBuilder& hud, eng::SceneObject& parent, const char* name, const BurstStyle& style,
                        const BurstSpot& spot) {
  auto& burst = HudBuilder::Hidden(hud.Placed(name, parent, {0.5f, 0.5f}, spot.position, style.size));
  for (int i = 0; i < spot.pieces; ++i) {
    const bool circle = i % 3 == 0;
    auto& piece = hud.Placed("Piece" + std::to_string(i), burst, {0.5f, 0.5f}, {0.0f, 0.0f},
                             glm::vec2(circle ? style.circleSize : style.starSize));
    hud.Picture(piece, circle ? "circle" : "star", style.colours[static_cast<std::size_t>(i) % style.colours.size()]);
  }
  auto& b = burst.addBehaviour<Behaviours::UiBurst>();
  b.distance = spot.distance;
  b.duration = spot.seconds;
  return burst;
}

eng::SceneObject& Banner(HudBuilder& hud, eng::SceneObject& parent, const char* name, const std::string& phrase,
                         const BannerStyle& style, const BannerSpot& spot) {
  auto& banner = HudBuilder::Hidden(hud.Placed(name, parent, {0.5f, 0.5f}, spot.position, style.size));
  auto& rays = hud.Placed("Rays", banner, {0.5f, 0.5f}, {0.0f, 0.0f}, style.raysSize);
  hud.Picture(rays, "rays", style.raysColour);
  rays.addBehaviour<Behaviours::UiSpin>().degreesPerSecond = style.raysTurn;
  auto& word = hud.Node("Word", banner);
  hud.Styled(hud.Label(word, "", style.fontSize, style.colour), style.outline, style.shadow);
  hud.Phrase(word, phrase);
  hud.PopIn(banner, spot.pop);
  return banner;
}

void NextLevel(HudBuilder& hud, eng::SceneObject& safe, const NextLevelLayout& layout) {
  auto& next = HudBuilder::Hidden(hud.Placed("NextLevel", safe, layout.place));
  hud.Picture(next, "pill", layout.colour, true);
  auto& text = hud.Node("Text", next);
  HudBuilder::Rect(text).fill(layout.padding);
  hud.HudLabel(text, "", layout.fontSize);
  hud.ui.nextLevelLean = &hud.Phrase(text, "NextLevel");
  hud.ui.nextLevelObject = &next;
  hud.PopIn(next, layout.pop);
}

}  // namespace

void BuildBanners(HudBuilder& hud, eng::SceneObject& safe, const BannersLayout& layout) {
  UIController& ui = hud.ui;
  ui.frenzyObject = &Banner(hud, safe, "FrenzyBanner", "Frenzy", layout.banner, layout.frenzy);
  ui.frenzyObject->find("Word")->getBehaviour<eng::ui::Text>()->setGradient(layout.frenzyTop, layout.frenzyBottom);
  ui.frenzyParticleUI = &Burst(hud, safe, "FrenzyBurst", layout.burst, layout.frenzyBurst);
  ui.deliciousObject = &Banner(hud, safe, "DeliciousBanner", "Delicious", layout.banner, layout.delicious);
  ui.deliciousObject->find("Word")->addBehaviour<Behaviours::JuiceGradientText>();
  ui.levelEndObject = &Burst(hud, safe, "LevelEnd", layout.burst, layout.levelEnd);
  NextLevel(hud, safe, layout.nextLevel);
}

}  // namespace Tarnwick::Views
