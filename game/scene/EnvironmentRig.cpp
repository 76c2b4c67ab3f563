#include "game/scene/EnvironmentRig.h"

#include <string>

#include "engine/core/Scene.h"
#include "game/scene/GameContent.h"
#include "game/scene/SceneProps.h"
#include "game/shop/EnvironmentController.h"

namespace Tarnwick::Scenes {

EnvironmentRig BuildEnvironmentRig(eng::Scene& scene, const GameContent& content, eng::SceneObject& blender) {
  auto& envObj = scene.createObject("Environment");
  auto& env = envObj.addBehaviour<Views::EnvironmentController>();
  env.peelerData = content.peelers;
  env._cafeListData = content.cafes;
  env.cafesParent = &scene.createObject("Cafes", &envObj).transform();
  // Found by café id as a position among their siblings.
  auto& bottoms = scene.createObject("BlenderBottoms", &blender);
  auto& buttons = scene.createObject("BlenderButtons", &blender);
  for (const auto& cafe : content.cafes.Cafes) {
    Hidden(scene, ("Bottom" + std::to_string(cafe.CafeId)).c_str(), &bottoms);
    Hidden(scene, ("Button" + std::to_string(cafe.CafeId)).c_str(), &buttons);
  }
  env.blenderBottomParent = &bottoms.transform();
  env.blenderButtonRoot = &buttons.transform();
  return {env};
}

}  // namespace Tarnwick::Scenes
