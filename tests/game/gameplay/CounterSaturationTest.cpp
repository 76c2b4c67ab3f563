// Counters loaded from a save at the top of their 32-bit range: a claim, a passed level and the next
// level's layout hold them there instead of wrapping them negative, and what is saved is what is shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <string>
#include <vector>

#include "app/common/AutoplayBot.h"
#include "engine/ui/Text.h"
#include "game/gameplay/LevelController.h"
#include "game/persistence/GameUtils.h"
#include "game/ui/UIController.h"
#include "gameplay/ScenarioFixture.h"
#include "persistence/BinaryFormatterSamples.h"

namespace Tarnwick::Testing {
namespace {

using Views::GameController;

class CounterSaturation : public ScenarioFixture {
 protected:
  GameController& LaunchWith(const Views::SaveData& record) {
    EXPECT_TRUE(SaveFile(dataDir, content->settings.saveLibraryName).Save(record));
    return Launch();
  }
  Views::SaveData Record(int level, int coins, int claimMultiplier) {
    Views::SaveData record;
    record.level = level;
    record.coins = coins;
    record.claimMultiplier = claimMultiplier;
    record.firstOpen = true;
    record.unlockedPeelers = std::vector<bool>(content->peelers.size(), false);
    record.watchedAdsCount = std::vector<int>(content->peelers.size(), 0);
    record.peeledFruitCounts = std::vector<int>(content->fruitPrefabs.size(), 0);
    return record;
  }
  // Presses a claim button and waits until it has paid and the next level is laid out.
  void Claim(bool multiplied) {
    GameController& gc = game();
    const int passed = gc.levelPassCount;
    if (multiplied)
      gc.levelController->MultipliedClaim();
    else
      gc.levelController->DefaultClaim();
    ASSERT_TRUE(RunUntil([&] { return gc.levelPassCount != passed; }, 2.0f)) << "the claim never paid";
    Frames(40);  // the blend panel closes and the next level is laid out
  }
  std::string LevelShown() { return game().uiController->levelTextLean->arguments().at(0); }
  // Whether the level in play is one of the catalogue's last `range` levels, the ones replayed past its end.
  bool PlayingAReplayLevel() {
    const auto& levels = content->levelConfig->levels;
    const auto& current = game().levelController->currentLevel;
    const int range = game().levelController->infiniteLevelRange;
    for (std::size_t i = levels.size() - static_cast<std::size_t>(range); i < levels.size(); ++i)
      if (levels[i].level == current.level && levels[i].completionReward == current.completionReward) return true;
    return false;
  }
};

TEST_F(CounterSaturation, ClaimsHoldCoinsMultiplierAndPeeledCountsAtTheTop) {
  struct Case {
    const char* name;
    int coins, multiplier;
    bool multiplied, countsAtTop;
    bool coinsToTop;  // otherwise the plain reward is added
    int wantMultiplier;
  };
  const Case cases[] = {
      {"plain claim on the top balance", INT_MAX, 2, false, false, true, 3},
      {"plain claim just under the top", INT_MAX - 5, 2, false, false, true, 3},
      {"plain claim with the top multiplier", 10, INT_MAX, false, false, false, 4},
      {"multiplied claim with the top multiplier", 0, INT_MAX, true, false, true, 4},
      {"multiplied claim on the top balance", INT_MAX, 3, true, true, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Views::SaveData record = Record(3, c.coins, c.multiplier);
    if (c.countsAtTop) record.peeledFruitCounts = std::vector<int>(content->fruitPrefabs.size(), INT_MAX);
    GameController& gc = LaunchWith(record);
    const std::vector<int> kinds = gc.levelController->fruitIndexes;
    ASSERT_FALSE(kinds.empty());
    const int wantCoins = c.coinsToTop ? INT_MAX : c.coins + gc.levelController->LevelReward();
    Claim(c.multiplied);
    EXPECT_EQ(gc.coins, wantCoins);
    EXPECT_EQ(gc.claimMultiplier, c.wantMultiplier);
    for (int kind : kinds) {
      const auto peeled = static_cast<int>(std::count(kinds.begin(), kinds.end(), kind));
      EXPECT_EQ(gc.peeledFruitCounts.at(static_cast<std::size_t>(kind)), c.countsAtTop ? INT_MAX : peeled)
          << "fruit kind " << kind;
    }
    const Views::SaveData saved = Saved();
    EXPECT_EQ(saved.coins, wantCoins);
    EXPECT_EQ(saved.claimMultiplier, c.wantMultiplier);
    EXPECT_EQ(saved.peeledFruitCounts, gc.peeledFruitCounts);
  }
}

TEST_F(CounterSaturation, TopLevelAndGameCountStayAtTheTopAndTheNextLevelIsAReplay) {
  Views::SaveData record = Record(INT_MAX, 50, 2);
  record.gameCount = INT_MAX;
  GameController& gc = LaunchWith(record);
  EXPECT_EQ(gc.gameCount, INT_MAX) << "laying out the first level counted a game";
  EXPECT_EQ(LevelShown(), "2147483647");
  EXPECT_TRUE(PlayingAReplayLevel());

  Claim(false);
  EXPECT_EQ(gc.level, INT_MAX);
  EXPECT_EQ(gc.gameCount, INT_MAX);
  EXPECT_EQ(LevelShown(), "2147483647");
  EXPECT_TRUE(PlayingAReplayLevel());
  EXPECT_GT(gc.coins, 50);
  const Views::SaveData saved = Saved();
  EXPECT_EQ(saved.level, INT_MAX);
  EXPECT_EQ(saved.gameCount, INT_MAX);
}

TEST_F(CounterSaturation, FreeCoinsRevivesAndDaysInARowHoldAtTheTop) {
  Views::SaveData record = Record(3, INT_MAX, 2);
  record.reviveCount = INT_MAX;
  record.currentDays = INT_MAX;
  record.maxDays = INT_MAX;
  ASSERT_TRUE(SaveFile(dataDir, content->settings.saveLibraryName).Save(record));
  const int today = static_cast<int>(static_cast<long long>(clock.localSecondsSinceEpoch()) / 86400);
  // Played yesterday: today counts one more day in a row. Written into the store the boot is handed.
  GameUtils::Bind(&prefs, &clock);
  GameUtils::SetLastSessionDay(today - 1);
  GameUtils::Bind(nullptr, nullptr);
  GameController& gc = Launch();
  EXPECT_EQ(gc.currentDays, INT_MAX);
  EXPECT_EQ(gc.maxDays, INT_MAX);

  gc.coinRewardForAd = 250;
  gc.SuccessCoinAd();
  EXPECT_EQ(gc.coins, INT_MAX);
  ASSERT_TRUE(RunUntil([&] { return Peeling(); }, 5.0f));
  gc.RewardedVideoSuccessCallback();
  EXPECT_EQ(gc.reviveCount, INT_MAX);
  const Views::SaveData saved = Saved();
  EXPECT_EQ(saved.coins, INT_MAX);
  EXPECT_EQ(saved.reviveCount, INT_MAX);
  EXPECT_EQ(saved.currentDays, INT_MAX);
  EXPECT_EQ(saved.maxDays, INT_MAX);
}

// The record .NET wrote for the interop tests has gameCount at the top; it must play like any other.
TEST_F(CounterSaturation, TheDotNetSampleWithTheTopGameCountPlaysOn) {
  {
    std::ofstream out(dataDir / SaveFile::kFileName, std::ios::binary);
    out.write(reinterpret_cast<const char*>(Views::samples::kMixedRecord.data()),
              static_cast<std::streamsize>(Views::samples::kMixedRecord.size()));
  }
  GameController& gc = Launch();
  ASSERT_EQ(gc.level, 12) << "the sample did not load";
  EXPECT_EQ(gc.gameCount, INT_MAX);
  Claim(false);
  EXPECT_EQ(gc.level, 13);
  EXPECT_EQ(gc.gameCount, INT_MAX);
  EXPECT_EQ(Saved().gameCount, INT_MAX);
}

}  // namespace
}  // namespace Tarnwick::Testing

namespace Tarnwick::Testing {
namespace {

// The bot counts a pass by the level going up; at the top it cannot, and the bot must not wait for ever.
TEST_F(CounterSaturation, TheBotPassesLevelsFromASaveAtTheTop) {
  Views::SaveData record = Record(INT_MAX, 50, 2);
  record.gameCount = INT_MAX;
  LaunchWith(record);
  app::AutoplayBot bot(runtime());
  int passed = 0;
  for (int frame = 0; frame < 60 * 120 && passed < 2; ++frame) {
    bot.beforeFrame();
    runtime().step(1.0f / 60.0f);
    if (bot.afterFrame()) ++passed;
  }
  EXPECT_EQ(passed, 2) << "two replays of the top level within two minutes of play";
  EXPECT_EQ(bot.lastPassed().number, INT_MAX);
}

}  // namespace
}  // namespace Tarnwick::Testing
