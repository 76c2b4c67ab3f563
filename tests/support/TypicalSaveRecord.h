// A progress record as a player's looks some weeks in: 12 peelers, 8 fruit kinds and 6 cafés, every
// kind of field set. The save-format test, the interop test and the save benchmark share it.
#pragma once

#include <cstdint>
#include <vector>

#include "game/persistence/SaveData.h"

namespace Tarnwick::Testing {

inline Views::SaveData TypicalSaveRecord() {
  Views::SaveData data;
  data.level = 37;
  data.soundOn = true;
  data.score = 48210;
  data.gameCount = 112;
  data.firstInterShowed = true;
  data.firstVidStarted = true;
  data.lastPeelerIndex = 5;
  data.unlockedPeelers =
      std::vector<bool>{true, true, false, true, false, false, true, false, false, false, true, false};
  data.coins = 7345;
  data.maxDays = 14;
  data.reviveCount = 3;
  data.currentDays = 6;
  data.peeledFruitCounts = std::vector<std::int32_t>{120, 88, 43, 17, 9, 4, 0, 1};
  data.watchedAdsCount = std::vector<std::int32_t>{2, 0, 5, 1, 0, 0};
  data.unlockedCafes = std::vector<std::int32_t>{1, 1, 1, 0, 0, 0};
  data.claimMultiplier = 3;
  data.lastCafeIndex = 2;
  return data;
}

}  // namespace Tarnwick::Testing
