/*
 * Builds the blending screen as two siblings under the safe area, a pulsing line in its own node
 * and a ribbon that is hidden at once, so either can be switched on without the other. PreBlend0
 * is only the first key; its component is kept in the UI controller.
 */
#include "game/ui/panels/BlendingPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/UIController.h"
#include "game/ui/UiEffects.h"

namespace Tarnwick::Views {

namespace {

void BlendPanel(HudBuilder& hud, eng::SceneObject& safe, const BlendPanelLayout& layout) {
  auto& panel = HudBuilder::Hidden(hud.Placed("BlendPanel", safe, layout.place));
  hud.Picture(panel, "pill", layout.colour, true);
  auto& word = hud.Stretched("Word", panel, layout.padding);
  hud.HudLabel(word, "", layout.fontSize);
  hud.Phrase(word, "LevelDone");
  // Both icons are named star after their sprite, so a search by name cannot tell them apart.
  for (const auto* star : {&layout.leftStar, &layout.rightStar})
    hud.Icon(panel, "star", *star).object().addBehaviour<Behaviours::UiSpin>().degreesPerSecond = layout.starTurn;
}

}  // namespace

void BuildBlending(HudBuilder& hud, eng::SceneObject& safe, const BlendingLayout& layout) {
  auto& blending = hud.Node("Blending", safe);
  auto& pre = hud.Placed("PreBlender", blending, layout.preBlender.place);
  hud.HudLabel(pre, "", layout.preBlender.fontSize).setWrap(true);
  hud.ui.preBlenderLean = &hud.Phrase(pre, "PreBlend0");
  hud.Pulsing(pre, layout.pulse);
  BlendPanel(hud, safe, layout.panel);
}

}  // namespace Tarnwick::Views
