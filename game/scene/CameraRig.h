// The camera on its rig: the rig moves between the fruit and the blender, the camera under it looks
// down at the spit and shakes when the knife hits.
#pragma once

#include "game/scene/SceneLayout.h"

namespace eng {
class Scene;
}

namespace Tarnwick::Behaviours {
class CameraShake;
}

namespace Tarnwick::Views {
class CameraController;
}

namespace Tarnwick::Scenes {

struct CameraRig {
  Behaviours::CameraShake& shake;
  Views::CameraController& controller;
};

CameraRig BuildCameraRig(eng::Scene& scene, const SceneLayout& layout);

}  // namespace Tarnwick::Scenes
