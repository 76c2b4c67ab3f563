/*
 * Adds plain objects to a scene under a given parent: one filled from a PropLook and drawn with a
 * mesh, or one left switched off.
 */
#include "game/scene/SceneProps.h"

#include "engine/core/Material.h"
#include "engine/core/Scene.h"
#include "engine/scene3d/Mesh.h"
#include "engine/scene3d/MeshRenderer.h"

namespace Tarnwick::Scenes {

SceneMeshes SceneMeshes::Make() {
  // Both shapes span one unit, so a look's scale reads as its size: a scale.x of 0.2 makes a box
  // 0.2 wide.
  return {std::make_shared<const eng::Mesh>(eng::Mesh::box(glm::vec3(1.0f))),
          std::make_shared<const eng::Mesh>(eng::Mesh::cylinder(0.5f, 1.0f, 32))};
}

eng::SceneObject& Prop(eng::Scene& scene, const char* name, eng::SceneObject* parent,
                       std::shared_ptr<const eng::Mesh> mesh, const PropLook& look) {
  auto& object = scene.createObject(name, parent);
  object.transform().setLocalPosition(look.position);
  object.transform().setLocalScale(look.scale);
  object.transform().setLocalEulerAngles(look.rotation);
  // A material per prop keeps its colour its own, even where the mesh is shared.
  auto material = std::make_shared<eng::Material>(name);
  material->setColor(look.colour);
  object.addBehaviour<eng::MeshRenderer>(std::move(mesh), material);
  return object;
}

eng::SceneObject& Hidden(eng::Scene& scene, const char* name, eng::SceneObject* parent) {
  auto& obj = scene.createObject(name, parent);
  obj.setActive(false);
  return obj;
}

}  // namespace Tarnwick::Scenes
