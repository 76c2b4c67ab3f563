// Scripted play on the full game scene: start on a chosen catalogue level, hold or lift the finger,
// and run frames until something happens, with a frame cap so a broken game fails instead of hanging.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "game/config/LevelConfig.h"
#include "game/game_flow/GameController.h"
#include "game/gameplay/LevelController.h"
#include "game/persistence/SaveFile.h"
#include "game/ui/UIController.h"
#include "support/GameHarness.h"

namespace Tarnwick::Testing {

class ScenarioFixture : public GameHarness {
 protected:
  // The middle of the screen, clear of every button.
  static constexpr glm::vec2 kFinger{270.0f, 480.0f};

  // Starts the game with `levelIndex` levels passed. With `fruits` given, that catalogue entry's
  // difficulties are replaced (its reward stays the catalogue's), e.g. to play fruits without hazards.
  Views::GameController& StartAt(int levelIndex, std::vector<LevelDifficulty> fruits = {}, int coins = 0,
                                 int claimMultiplier = 2) {
    auto& levels = content->levelConfig->levels;
    if (!fruits.empty()) levels.at(static_cast<std::size_t>(levelIndex)).level = std::move(fruits);
    Views::SaveData record;
    record.level = levelIndex;
    record.firstOpen = true;
    record.coins = coins;
    record.claimMultiplier = claimMultiplier;
    EXPECT_TRUE(SaveFile(dataDir, content->settings.saveLibraryName).Save(record));
    return Launch();
  }

  void Hold(bool down) { runtime().input().setPointer(down, kFinger); }

  // Runs frames until `done` holds after a frame; false if `maxSeconds` of frames pass first.
  // `each` sees every frame, so a test can watch what happens on the way.
  bool RunUntil(const std::function<bool()>& done, float maxSeconds, const std::function<void()>& each = {}) {
    const int cap = static_cast<int>(maxSeconds / kFrame) + 1;
    for (int i = 0; i < cap; ++i) {
      Frames(1);
      if (each) each();
      if (done()) return true;
    }
    return false;
  }

  double Now() { return time().time(); }

  bool Peeling() { return game().gameState == GameState::Peeling; }

  // Holds the finger down while peeling, until the current fruit's frenzy has ended (the counter is
  // handed back to the next fruit). The level must have no hazard within the knife's reach.
  bool PeelCurrentFruit() {
    if (!RunUntil([this] { return Peeling(); }, 5.0f)) return false;
    Hold(true);
    if (!RunUntil([this] { return !Peeling(); }, 30.0f)) return false;
    Hold(false);
    return RunUntil([this] { return game().peelCounter == game().PeelCount(); }, 30.0f);
  }

  // Peels every fruit of a hazard-free level, then waits until the claim panel shows its reward.
  bool PlayToClaimPanel() {
    for (int i = 0; i < game().levelController->fruitNumber; ++i)
      if (!PeelCurrentFruit()) return false;
    return RunUntil([this] { return !game().uiController->totalCoinText->text().empty(); }, 15.0f);
  }

  Views::SaveData Saved() { return saveFile->Load().data; }
};

}  // namespace Tarnwick::Testing
