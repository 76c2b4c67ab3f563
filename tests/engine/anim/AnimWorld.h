// The world of the animator and particle tests: stepped in quarter-second frames unless a test says
// otherwise (a quarter is exact in binary, so normalised times land on their keys).
#pragma once

#include "support/SceneWorld.h"

namespace animtest {

struct AnimWorld : testsupport::SceneWorld {
  AnimWorld() : SceneWorld(0.25f) {}
};

}  // namespace animtest
