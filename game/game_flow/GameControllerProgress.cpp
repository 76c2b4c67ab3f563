// The game controller's side of the progress record: what goes into the save
// file, what comes back out of it, and the repairs made on the way in.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/game_flow/GameController.h"
#include "game/gameplay/LevelController.h"
#include "game/persistence/ProgressRepair.h"
#include "game/persistence/SaveFile.h"
#include "game/shop/EnvironmentController.h"
#include "game/ui/UIController.h"

namespace Tarnwick::Views {

SaveFile* GameController::saveFile() const { return runtime().service<SaveFile>(); }

GameController::SaveData GameController::MakeSaveData() const {
  SaveData data;
  data.level = level;
  data.soundOn = soundOn;
  data.vibOn = vibOn;
  data.score = score;
  data.gameCount = gameCount;
  data.firstInterShowed = firstInterShowed;
  data.firstVidStarted = firstVidStarted;
  data.firstVidFinished = firstVidFinished;
  data.lastPeelerIndex = lastPeelerIndex;
  data.unlockedPeelers = unlockedPeelers;
  data.coins = coins;
  data.maxDays = maxDays;
  data.reviveCount = reviveCount;
  data.currentDays = currentDays;
  data.peeledFruitCounts = peeledFruitCounts;
  data.watchedAdsCount = watchedAdsCount;
  data.unlockedCafes = unlockedCafes;
  data.claimMultiplier = claimMultiplier;
  data.firstOpen = firstOpenComplete;
  data.lastCafeIndex = lastCafeIndex;
  return data;
}

void GameController::SaveProgress() {
  SaveFile* file = saveFile();
  if (!file) {
    eng::log::error("progress not saved: this run has no save file");
    return;
  }
  // A failed write is logged by the save file and leaves the previous file in place; play goes on.
  file->Save(MakeSaveData());
}

void GameController::ApplyLoadedRecord(const SaveData& stored) {
  const SaveData record =
      RepairImpossibleValues(stored, [this](int cafeId) { return envControl->GetCafeData(cafeId) != nullptr; });
  level = record.level;
  soundOn = record.soundOn;
  vibOn = record.vibOn;
  score = record.score;
  gameCount = record.gameCount;
  firstInterShowed = record.firstInterShowed;
  firstVidStarted = record.firstVidStarted;
  firstVidFinished = record.firstVidFinished;
  lastPeelerIndex = record.lastPeelerIndex;
  coins = record.coins;
  reviveCount = record.reviveCount;
  maxDays = std::max(record.maxDays, 1);
  currentDays = std::max(record.currentDays, 1);
  claimMultiplier = std::max(record.claimMultiplier, 2);
  firstOpenComplete = record.firstOpen;
  unlockedCafes = record.unlockedCafes ? *record.unlockedCafes : std::vector<int>{0};
  lastCafeIndex = record.lastCafeIndex;

  if (record.unlockedPeelers && record.peeledFruitCounts && record.watchedAdsCount) {
    unlockedPeelers = *record.unlockedPeelers;
    peeledFruitCounts = *record.peeledFruitCounts;
    watchedAdsCount = *record.watchedAdsCount;
  } else {
    CreateSkinLists();
  }

  // The catalogue may have grown since the file was written; entries already there keep their places.
  const auto skins = static_cast<std::size_t>(envControl->GetSkinCount());
  const auto fruits = static_cast<std::size_t>(levelController->GetFruitCount());
  if (unlockedPeelers.size() < skins) unlockedPeelers.resize(skins, false);
  if (watchedAdsCount.size() < skins) watchedAdsCount.resize(skins, 0);
  if (peeledFruitCounts.size() < fruits) peeledFruitCounts.resize(fruits, 0);
}

void GameController::ApplyFirstRunDefaults() {
  gameCount = 0;
  soundOn = true;
  vibOn = true;
  unlockedPeelers.clear();
  peeledFruitCounts.clear();
  unlockedCafes = {0};
  claimMultiplier = 2;
  maxDays = 1;
  currentDays = 1;
  CreateSkinLists();
  firstOpenComplete = false;
  SaveProgress();
}

void GameController::LoadProgress() {
  SaveFile* file = saveFile();
  if (!file) {
    eng::log::error("no save file for this run: starting from first-run defaults");
    ApplyFirstRunDefaults();
  } else {
    SaveLoadResult loaded = file->Load();
    switch (loaded.source) {
      case SaveSource::Main:
        ApplyLoadedRecord(loaded.data);
        break;
      case SaveSource::Backup:
        eng::log::warn("the save file could not be read; progress restored from the backup");
        ApplyLoadedRecord(loaded.data);
        // Write the restored progress back as the main file straight away.
        SaveProgress();
        break;
      case SaveSource::FirstRun:
        if (!loaded.setAside.empty())
          eng::log::warn("no readable save file or backup; starting a new game (damaged files kept aside)");
        ApplyFirstRunDefaults();
        break;
    }
  }
  uiController->UpdateButtons();
}

void GameController::CreateSkinLists() {
  const int skins = envControl->GetSkinCount();
  for (int i = 0; i < skins; ++i) {
    unlockedPeelers.push_back(false);
    watchedAdsCount.push_back(0);
  }
  const int fruits = levelController->GetFruitCount();
  for (int i = 0; i < fruits; ++i) peeledFruitCounts.push_back(0);
}

void GameController::DeleteProgress() {
  if (SaveFile* file = saveFile()) file->Delete();
}

}  // namespace Tarnwick::Views
