// The shapes the game scene's rigs are built from, and the two kinds of plain object they add: a piece
// of scenery that is only seen, and an object that waits switched off until the game shows it.
#pragma once

#include <memory>

#include "game/scene/SceneLayout.h"

namespace eng {
class Mesh;
class Scene;
class SceneObject;
}  // namespace eng

namespace Tarnwick::Scenes {

// One unit box and one unit cylinder, shared by every prop of the scene.
struct SceneMeshes {
  std::shared_ptr<const eng::Mesh> box;
  std::shared_ptr<const eng::Mesh> cylinder;

  static SceneMeshes Make();
};

// A mesh in the prop's colour, placed in `parent`; nothing collides with it.
eng::SceneObject& Prop(eng::Scene& scene, const char* name, eng::SceneObject* parent,
                       std::shared_ptr<const eng::Mesh> mesh, const PropLook& look);

eng::SceneObject& Hidden(eng::Scene& scene, const char* name, eng::SceneObject* parent);

}  // namespace Tarnwick::Scenes
