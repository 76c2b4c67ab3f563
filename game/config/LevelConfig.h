// The designer's level catalogue: level number n plays levels[n - 1].
#pragma once

#include <vector>

#include "game/config/Level.h"

namespace Tarnwick::Config {

struct LevelConfig {
  std::vector<Level> levels;
};

}  // namespace Tarnwick::Config
