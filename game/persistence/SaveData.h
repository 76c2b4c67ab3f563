// The player's progress record, field for field the class the save file has always stored
// (Tarnwick.Views.GameController+SaveData). Field order is file order; do not reorder or rename.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace Tarnwick::Views {

struct SaveData {
  std::int32_t level = 0;
  bool soundOn = false;
  bool vibOn = true;
  std::int32_t score = 0;
  std::int32_t gameCount = 0;
  bool firstInterShowed = false;
  bool firstVidStarted = false;
  bool firstVidFinished = false;
  std::int32_t lastPeelerIndex = 0;
  std::optional<std::vector<bool>> unlockedPeelers;  // nullopt: the list is null in the file
  std::int32_t coins = 0;
  std::int32_t maxDays = 0;
  std::int32_t reviveCount = 0;
  std::int32_t currentDays = 0;
  std::optional<std::vector<std::int32_t>> peeledFruitCounts;
  std::optional<std::vector<std::int32_t>> watchedAdsCount;
  std::optional<std::vector<std::int32_t>> unlockedCafes;
  std::int32_t claimMultiplier = 1;
  bool firstOpen = false;
  std::int32_t lastCafeIndex = 0;

  bool operator==(const SaveData&) const = default;
};

}  // namespace Tarnwick::Views
