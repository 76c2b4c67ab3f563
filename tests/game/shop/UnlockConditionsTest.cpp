// The shop's unlock check: each kind of condition unlocks its skin at its threshold and not one below (a
// Level condition counts the level being played, level + 1), and a skin that is bought is never handed
// out for free, whatever the balance.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "game/shop/EnvironmentController.h"
#include "support/GameHarness.h"

namespace Tarnwick::Testing {
namespace {

using Views::GameController;

class UnlockConditions : public GameHarness {};

TEST_F(UnlockConditions, EachConditionUnlocksAtItsThresholdAndNotOneBelow) {
  constexpr int kRequired = 5;
  constexpr int kFruit = 2;
  constexpr std::size_t kSkin = 1;  // the skin under test
  struct Case {
    const char* name;
    UnlockCondition condition;
    std::function<void(GameController&, int)> reach;  // puts the player's progress at the given value
  };
  const Case cases[] = {
      {"Fruit", UnlockCondition::Fruit,
       [](GameController& gc, int value) {
         gc.peeledFruitCounts.assign(gc.peeledFruitCounts.size(), 1000);  // other kinds do not count
         gc.peeledFruitCounts.at(kFruit) = value;
       }},
      {"Ad", UnlockCondition::Ad,
       [](GameController& gc, int value) {
         gc.watchedAdsCount.assign(gc.watchedAdsCount.size(), 1000);  // ads watched for other skins do not count
         gc.watchedAdsCount.at(kSkin) = value;
       }},
      {"Level", UnlockCondition::Level, [](GameController& gc, int value) { gc.level = value - 1; }},
      {"Revive", UnlockCondition::Revive, [](GameController& gc, int value) { gc.reviveCount = value; }},
      {"Days", UnlockCondition::Days, [](GameController& gc, int value) { gc.maxDays = value; }},
  };
  GameController& gc = Launch();
  Views::EnvironmentController& shop = *gc.envControl;
  ASSERT_GT(gc.peeledFruitCounts.size(), static_cast<std::size_t>(kFruit));
  for (const Case& c : cases) {
    for (const int value : {kRequired - 1, kRequired, kRequired + 1, 0, INT_MAX}) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(value));
      PeelerSkin skin;
      skin.condition = c.condition;
      skin.requiredValue = kRequired;
      skin.fruitIDIfFruit = kFruit;
      PeelerSkin owned;  // unlocked already, though its own condition is far off
      owned.condition = UnlockCondition::Days;
      owned.requiredValue = 100000;
      shop.peelerData = {owned, skin};
      gc.unlockedPeelers = {true, false};
      gc.watchedAdsCount = {0, 0};
      gc.level = 0;
      gc.reviveCount = 0;
      gc.maxDays = 1;
      c.reach(gc, value);
      shop.CheckUnlockedConditions();
      EXPECT_EQ(gc.unlockedPeelers[kSkin], value >= kRequired);
      EXPECT_TRUE(gc.unlockedPeelers[0]) << "an unlocked skin stays unlocked";
    }
  }
}

TEST_F(UnlockConditions, ABoughtSkinStaysLockedWhateverTheBalanceAndTheOtherCounters) {
  GameController& gc = Launch();
  Views::EnvironmentController& shop = *gc.envControl;
  PeelerSkin skin;
  skin.condition = UnlockCondition::Coin;
  skin.requiredValue = 1500;
  shop.peelerData = {skin};
  for (const int coins : {0, 1499, 1500, 1501, INT_MAX}) {
    SCOPED_TRACE(coins);
    gc.unlockedPeelers = {false};
    gc.watchedAdsCount = {INT_MAX};
    gc.coins = coins;
    gc.level = INT_MAX;
    gc.reviveCount = INT_MAX;
    gc.maxDays = INT_MAX;
    gc.peeledFruitCounts.assign(gc.peeledFruitCounts.size(), INT_MAX);
    shop.CheckUnlockedConditions();
    EXPECT_FALSE(gc.unlockedPeelers[0]);
    EXPECT_EQ(gc.coins, coins) << "the check spends nothing";
  }
}

}  // namespace
}  // namespace Tarnwick::Testing
