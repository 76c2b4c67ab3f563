#include "game/ui/panels/BlendingPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/ui/UIController.h"
#include "game/ui/UiEffects.h"

namespace Tarnwick::Views {

void BuildBlending(HudBuilder& hud, eng::SceneObject& safe, const BlendingLayout& layout) {
  auto& blending = hud.Node("Blending", safe);
  auto& pre = hud.Placed("PreBlender", blending, layout.preBlender.place);
  hud.HudLabel(pre, "", layout.preBlender.fontSize).setWrap(true);
  hud.ui.preBlenderLean = &hud.Phrase(pre, "PreBlend0");
  hud.Pulsing(pre, layout.pulse);
}

}  // namespace Tarnwick::Views
