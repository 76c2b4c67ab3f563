// Every level of the shipped catalogue can be finished by a careful player: the bot starts on each
// level in turn and must pass it within a bounded number of attempts.
#include <gtest/gtest.h>

#include "app/common/AutoplayBot.h"
#include "support/GameHarness.h"

namespace Tarnwick::Testing {
namespace {

constexpr int kMaxAttempts = 8;
constexpr int kMaxFramesPerLevel = 60 * 60 * 6;  // six minutes of play

class CatalogueBeatable : public GameHarness {};

TEST_F(CatalogueBeatable, TheBotFinishesEveryConfiguredLevel) {
  const int levels = static_cast<int>(content->levelConfig->levels.size());
  ASSERT_GE(levels, 40);
  for (int index = 0; index < levels; ++index) {
    Views::SaveData record;
    record.level = index;
    record.firstOpen = true;
    record.claimMultiplier = 2;
    ASSERT_TRUE(SaveFile(dataDir, content->settings.saveLibraryName).Save(record));
    Launch(0);
    app::AutoplayBot bot(runtime());
    bool passed = false;
    for (int frame = 0; frame < kMaxFramesPerLevel && !passed && bot.attemptsOnCurrentLevel() <= kMaxAttempts;
         ++frame) {
      bot.beforeFrame();
      runtime().step(kFrame);
      passed = bot.afterFrame();
    }
    EXPECT_TRUE(passed) << "level " << index + 1 << " was not finished in " << kMaxAttempts << " attempts";
    if (passed) {
      EXPECT_EQ(bot.lastPassed().number, index + 1);
    }
  }
}

}  // namespace
}  // namespace Tarnwick::Testing
