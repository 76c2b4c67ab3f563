// The skin and café unlock rules on the shipped catalogue: each achievement unlocks at its threshold
// and not below, at the next shop opening; a Coin skin only by purchase; the first skin for everyone;
// cafés only by purchase, never twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "game/shop/EnvironmentController.h"
#include "game/ui/UIController.h"
#include "support/GameHarness.h"

namespace Tarnwick::Testing {
namespace {

using Views::GameController;

class UnlockRules : public GameHarness {
 protected:
  Views::EnvironmentController& env() { return *game().envControl; }
  Views::SaveData Saved() { return saveFile->Load().data; }
  int SkinWith(UnlockCondition condition) const {
    for (std::size_t i = 0; i < content->peelers.size(); ++i)
      if (content->peelers[i].condition == condition && i != 0) return static_cast<int>(i);
    ADD_FAILURE() << "no skin of condition " << static_cast<int>(condition) << " beyond the first";
    return 1;
  }
  // Sets the counter `condition` reads to `value`.
  void SetCounter(UnlockCondition condition, int skin, int value) {
    GameController& gc = game();
    const PeelerSkin& s = content->peelers.at(static_cast<std::size_t>(skin));
    switch (condition) {
      case UnlockCondition::Fruit:
        gc.peeledFruitCounts.at(static_cast<std::size_t>(s.fruitIDIfFruit)) = value;
        break;
      case UnlockCondition::Ad:
        gc.watchedAdsCount.at(static_cast<std::size_t>(skin)) = value;
        break;
      case UnlockCondition::Level:
        gc.level = value - 1;  // the rule reads the 1-based level number
        break;
      case UnlockCondition::Revive:
        gc.reviveCount = value;
        break;
      case UnlockCondition::Days:
        gc.maxDays = value;
        break;
      case UnlockCondition::Coin:
        gc.coins = value;
        break;
    }
  }
};

TEST_F(UnlockRules, EachAchievementUnlocksAtItsThresholdAndNotBelowItAtTheNextShopOpening) {
  for (UnlockCondition condition : {UnlockCondition::Fruit, UnlockCondition::Ad, UnlockCondition::Level,
                                    UnlockCondition::Revive, UnlockCondition::Days}) {
    GameController& gc = Launch();
    const int skin = SkinWith(condition);
    const int required = content->peelers[static_cast<std::size_t>(skin)].requiredValue;
    ASSERT_GE(required, 2) << "a threshold with room below it";
    for (int offset : {-1, 0, 1}) {
      SCOPED_TRACE("condition " + std::to_string(static_cast<int>(condition)) + ", skin " + std::to_string(skin) +
                   ", value required " +
                   (offset < 0   ? "- 1"
                    : offset > 0 ? "+ 1"
                                 : ""));
      gc.unlockedPeelers.at(static_cast<std::size_t>(skin)) = false;
      SetCounter(condition, skin, required + offset);
      EXPECT_FALSE(gc.unlockedPeelers[static_cast<std::size_t>(skin)]) << "nothing unlocks before the shop opens";
      gc.uiController->ToggleShop(true);
      EXPECT_EQ(gc.unlockedPeelers[static_cast<std::size_t>(skin)], offset >= 0);
      gc.uiController->ToggleShop(false);
    }
    // Once unlocked, a skin stays so when its counter is lower at a later opening.
    SetCounter(condition, skin, 0);
    gc.uiController->ToggleShop(true);
    EXPECT_TRUE(gc.unlockedPeelers[static_cast<std::size_t>(skin)]);
  }
}

TEST_F(UnlockRules, ACoinSkinIsNeverUnlockedByTheCheckWhateverTheBalance) {
  GameController& gc = Launch();
  int coinSkins = 0;
  for (int coins : {0, 1499, 1500, 1000000000}) {
    gc.coins = coins;
    gc.uiController->ToggleShop(true);
    for (std::size_t i = 0; i < content->peelers.size(); ++i) {
      if (content->peelers[i].condition != UnlockCondition::Coin) continue;
      ++coinSkins;
      EXPECT_FALSE(gc.unlockedPeelers[i]) << "skin " << i << " with " << coins << " coins";
    }
  }
  EXPECT_GE(coinSkins, 4);
}

TEST_F(UnlockRules, ANewPlayerOwnsTheFirstSkinFromTheFirstOpeningAndNothingElse) {
  GameController& gc = Launch();
  EXPECT_FALSE(gc.unlockedPeelers[0]) << "owned from the first check, not before";
  gc.uiController->ToggleShop(true);
  EXPECT_TRUE(gc.unlockedPeelers[0]);
  EXPECT_EQ(std::count(gc.unlockedPeelers.begin(), gc.unlockedPeelers.end(), true), 1);
  EXPECT_EQ(gc.unlockedCafes, std::vector<int>{0});
}

TEST_F(UnlockRules, TheCheckSavesNothingAndOpensOnTheSkinInUse) {
  GameController& gc = Launch();
  const int skin = SkinWith(UnlockCondition::Level);
  gc.unlockedPeelers[3] = true;
  gc.QuickPlayWithSelectedPeeler(3);  // saves
  env().currentShopSelectedIndex = 7;
  gc.level = content->peelers[static_cast<std::size_t>(skin)].requiredValue;
  gc.uiController->ToggleShop(true);
  EXPECT_EQ(env().currentShopSelectedIndex, 3);
  EXPECT_TRUE(gc.unlockedPeelers[static_cast<std::size_t>(skin)]);
  EXPECT_FALSE(Saved().unlockedPeelers->at(static_cast<std::size_t>(skin))) << "the next save takes it";
  gc.SaveProgress();
  EXPECT_TRUE(Saved().unlockedPeelers->at(static_cast<std::size_t>(skin)));
}

TEST_F(UnlockRules, UnlockingAnOwnedCafeNeitherDuplicatesItNorSaves) {
  GameController& gc = Launch();
  env().UnlockCafe(2);
  EXPECT_EQ(gc.unlockedCafes, (std::vector<int>{0, 2}));
  EXPECT_EQ(*Saved().unlockedCafes, (std::vector<int>{0, 2}));
  gc.coins = 4321;  // a change no save has taken yet: a save would write it
  for (int owned : {0, 2}) {
    env().UnlockCafe(owned);
    EXPECT_EQ(gc.unlockedCafes, (std::vector<int>{0, 2}));
    EXPECT_NE(Saved().coins, 4321) << "café " << owned << " was already owned: nothing to save";
  }
}

TEST_F(UnlockRules, AppliedCafeAndSkinAreKeptAcrossARestart) {
  GameController& first = Launch();
  first.unlockedCafes.push_back(3);
  first.unlockedPeelers[2] = true;
  first.QuickPlayWithSelectedCafe(3);
  first.QuickPlayWithSelectedPeeler(2);
  GameController& second = Launch();
  EXPECT_EQ(second.envControl->currentSelectedCafe, 3);
  EXPECT_EQ(second.envControl->currentSelectedPeeler, 2);
  EXPECT_EQ(second.envControl->GetCurrentCafeMultiplier(), content->cafes.Cafes[3].BonusPercent);
  EXPECT_EQ(second.unlockedCafes, (std::vector<int>{0, 3}));
}

}  // namespace
}  // namespace Tarnwick::Testing
