// The glass under the spit that catches a finished fruit's insides, the spit the fruits turn on, the
// table under everything and the floor the insides land on when they miss the glass.
#pragma once

#include "game/scene/SceneProps.h"

namespace eng {
class Transform;
}

namespace Tarnwick::Scenes {

struct GlassRig {
  eng::Transform& contents;  // parent of the insides dropped into the glass
};

GlassRig BuildGlassRig(eng::Scene& scene, const SceneLayout& layout, const SceneMeshes& meshes);

}  // namespace Tarnwick::Scenes
