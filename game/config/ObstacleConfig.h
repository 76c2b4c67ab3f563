// The obstacle lists by difficulty, indexed by the integer value of LevelDifficulty (five entries).
#pragma once

#include <vector>

#include "game/config/Obstacles.h"

namespace Tarnwick::Config {

struct ObstacleConfig {
  std::vector<Obstacles> difficultyLevels;
};

}  // namespace Tarnwick::Config
