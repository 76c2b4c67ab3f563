#include "game/scene/HudRig.h"

#include "engine/core/Scene.h"
#include "game/scene/GameContent.h"
#include "game/scene/SceneProps.h"
#include "game/scene/ShopIcons.h"
#include "game/ui/HudCanvas.h"
#include "game/ui/UIController.h"

namespace Tarnwick::Scenes {

HudRig BuildHudRig(eng::Scene& scene, const GameContent& content) {
  auto& ui = scene.createObject("Canvas").addBehaviour<Views::UIController>();
  const Views::ShopStock stock{static_cast<int>(content.peelers.size()), static_cast<int>(content.cafes.Cafes.size())};
  Views::BuildHudCanvas(scene, ui, content.hudLayout, stock, ShopIconRecipes(content));
  eng::SceneObject* blendPanel = ui.object().find("SafeArea/BlendPanel");
  // The HUD always builds it; a bare stand-in keeps the level end running should it ever not.
  if (!blendPanel) blendPanel = &Hidden(scene, "BlendPanel", &ui.object());
  return {ui, blendPanel->transform()};
}

}  // namespace Tarnwick::Scenes
