// The obstacle templates of one difficulty; one is drawn for each fruit of that difficulty.
#pragma once

#include <vector>

#include "engine/core/Template.h"

namespace Tarnwick::Config {

struct Obstacles {
  std::vector<eng::Template> obstacles;
};

}  // namespace Tarnwick::Config
