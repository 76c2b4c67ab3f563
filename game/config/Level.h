// One configured level: its coin reward and the difficulty of each of its fruits, in play order.
#pragma once

#include <vector>

#include "game/core/Enums.h"

namespace Tarnwick::Config {

struct Level {
  int completionReward = 100;
  // One entry per fruit; its length is the level's fruit count.
  std::vector<LevelDifficulty> level;
};

}  // namespace Tarnwick::Config
