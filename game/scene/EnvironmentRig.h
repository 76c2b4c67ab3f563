// The environment controller and what it switches: the parent of the café in use's scenery, and one
// hidden blender bottom and button per café under the blender.
#pragma once

namespace eng {
class Scene;
class SceneObject;
}  // namespace eng

namespace Tarnwick::Views {
class EnvironmentController;
}

namespace Tarnwick::Scenes {

struct GameContent;

struct EnvironmentRig {
  Views::EnvironmentController& environment;
};

EnvironmentRig BuildEnvironmentRig(eng::Scene& scene, const GameContent& content, eng::SceneObject& blender);

}  // namespace Tarnwick::Scenes
