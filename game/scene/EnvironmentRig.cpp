/*
 * Builds the part of the scene that changes with the café: a background panel with a picture
 * material per café, and a blender base and button per café. The controller gets the café data and
 * the parents it needs to switch between them. The cafés, backdrops and blender looks are parallel
 * lists, matched by index. The blender must exist first, because the bases and buttons hang under
 * it.
 */
#include "game/scene/EnvironmentRig.h"

#include <memory>
#include <string>

#include "engine/core/Material.h"
#include "engine/core/Scene.h"
#include "engine/scene3d/Mesh.h"
#include "engine/scene3d/MeshRenderer.h"
#include "game/scene/CafeBlenders.h"
#include "game/scene/GameContent.h"
#include "game/shop/EnvironmentController.h"

namespace Tarnwick::Scenes {

namespace {

// The background is a flat panel; each café's picture is its backdrop's wall, the same colour the
// camera clears to around it.
void Background(eng::Scene& scene, const GameContent& content, eng::SceneObject& parent,
                Views::EnvironmentController& env) {
  auto& background = scene.createObject("Background", &parent);
  auto panel = std::make_shared<const eng::Mesh>(eng::Mesh::box(glm::vec3(1.0f)));
  env.backgroundRenderer =
      &background.addBehaviour<eng::MeshRenderer>(panel, std::make_shared<eng::Material>("Background"));
  // Stops at the shorter list: with 5 cafés and 4 backdrops the last café gets no picture
  // material.
  for (std::size_t i = 0; i < content.cafes.Cafes.size() && i < content.cafeBackdrops.size(); ++i) {
    const std::string& name = content.cafes.Cafes[i].InGameSprite;
    auto picture = std::make_shared<eng::Material>(name);
    picture->setColor(content.cafeBackdrops[i].wall);
    // Keyed by the picture's name, not by index as the lists are.
    env.backgroundSprites.emplace(name, std::move(picture));
  }
}

}  // namespace

EnvironmentRig BuildEnvironmentRig(eng::Scene& scene, const GameContent& content, eng::SceneObject& blender) {
  auto& envObj = scene.createObject("Environment");
  auto& env = envObj.addBehaviour<Views::EnvironmentController>();
  env.peelerData = content.peelers;
  env._cafeListData = content.cafes;
  env.cafesParent = &scene.createObject("Cafes", &envObj).transform();
  Background(scene, content, envObj, env);
  // Found by café id as a position among their siblings; the ids run 0, 1, 2 ... in list order.
  auto& bottoms = scene.createObject("BlenderBottoms", &blender);
  auto& buttons = scene.createObject("BlenderButtons", &blender);
  const PropLook& place = content.gameplay.layout.blenderBase;
  // Adds one base and one button per turn, so child i of both parents belongs to café i; leaving
  // one out or putting another child before them would shift the rest.
  for (std::size_t i = 0; i < content.cafes.Cafes.size() && i < content.cafeBlenders.size(); ++i) {
    const std::string id = std::to_string(content.cafes.Cafes[i].CafeId);
    BuildBlenderBase(bottoms, "Bottom" + id, content.cafeBlenders[i], place);
    BuildBlenderButton(buttons, "Button" + id, content.cafeBlenders[i], place);
  }
  env.blenderBottomParent = &bottoms.transform();
  env.blenderButtonRoot = &buttons.transform();
  return {env};
}

}  // namespace Tarnwick::Scenes
