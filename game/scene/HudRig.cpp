#include "game/scene/HudRig.h"

#include "engine/core/Scene.h"
#include "game/scene/SceneProps.h"
#include "game/ui/HudCanvas.h"
#include "game/ui/UIController.h"

namespace Tarnwick::Scenes {

HudRig BuildHudRig(eng::Scene& scene, const Views::HudLayout& layout) {
  auto& ui = scene.createObject("Canvas").addBehaviour<Views::UIController>();
  Views::BuildHudCanvas(scene, ui, layout);
  auto& blendPanel = Hidden(scene, "BlendPanel", &ui.object()).transform();
  return {ui, blendPanel};
}

}  // namespace Tarnwick::Scenes
