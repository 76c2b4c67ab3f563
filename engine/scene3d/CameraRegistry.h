// The cameras of a scene that are switched on, so finding the main one needs no search of the tree
// while there is only one, as in every scene of ours.
#pragma once

#include "engine/core/EnabledRegistry.h"

namespace eng {

class Camera;
using CameraRegistry = EnabledRegistry<Camera>;

}  // namespace eng
