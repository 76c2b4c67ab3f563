// The blender the fruits' insides go into at the end of a level: its base, its jar that shakes while
// it blends, and the liquid that fills the jar.
#pragma once

#include <memory>

#include "game/scene/SceneProps.h"

namespace eng {
class Animator;
class Material;
}  // namespace eng

namespace Tarnwick::Scenes {

struct BlenderRig {
  eng::SceneObject& blender;  // the cafés hang their blender bottoms and buttons under it
  eng::Animator& animator;    // "blend" on shakes the jar
  std::shared_ptr<eng::Material> liquid;
};

BlenderRig BuildBlenderRig(eng::Scene& scene, const SceneLayout& layout, const SceneMeshes& meshes);

}  // namespace Tarnwick::Scenes
