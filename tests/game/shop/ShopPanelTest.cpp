// The shop panel on the game scene: opening runs the unlock check first, the tabs and the grids, the
// detail areas for every kind of item, buying, playing, and listening only while it is shown.
#include <gtest/gtest.h>

#include <string>

#include "engine/loc/Localization.h"
#include "game/shop/ShopDetails.h"
#include "game/shop/ShopRules.h"
#include "game/signals/CafeItemUpdatedSignal.h"
#include "game/signals/SelectedShopItemUpdatedSignal.h"
#include "tests/game/shop/ShopFixture.h"

namespace Tarnwick::Testing {
namespace {

using Views::GameController;
using Views::Shop::CafeAction;
using Views::Shop::SkinAction;

// The helpers dereference what the panel hands back without a check. ShownSkin is empty until the
// panel's first start, so a test calls OpenShop and then Frames(1) before it reads a detail. The
// details are read afresh on each call, which lets one test follow the same panel through several
// taps.
class ShopPanelTest : public ShopHarness {
 protected:
  const Views::Shop::SkinDetail& SkinShown() { return *panel->ShownSkin(); }
  const Views::Shop::CafeDetail& CafeShown() { return *panel->ShownCafe(); }
  const eng::loc::Localization& Phrases() { return *eng::ui::Canvas::of(panel->object())->localization(); }
};

// The panel is started once with the skin still locked, so that the second opening isn't a first
// showing. The level is then raised while the shop is closed, and the tile has to be right as soon
// as OpenShop returns.
TEST_F(ShopPanelTest, OpeningRunsTheUnlockCheckBeforeThePanelShows) {
  GameController& gc = LaunchWithShop();
  const int carrot = SkinWith(UnlockCondition::Level);
  OpenShop();
  Frames(1);  // the panel starts
  EXPECT_TRUE(panel->_isInitalized);
  EXPECT_FALSE(skinTiles[static_cast<std::size_t>(carrot)]->_isUnlocked);
  CloseShop();

  // A Level condition counts the level being played, level + 1. With a required value of 5, level
  // 4 is level number 5 and just reaches it.
  gc.level = Skin(carrot).requiredValue - 1;  // reached, not yet checked
  TapSkin(carrot);                            // ignored: the shop is closed
  EXPECT_EQ(env().currentShopSelectedIndex, 0);
  OpenShop();
  // The refresh ran inside the opening, with the unlock already made: no frame needed.
  EXPECT_TRUE(skinTiles[static_cast<std::size_t>(carrot)]->_isUnlocked);
  EXPECT_EQ(skinTiles[static_cast<std::size_t>(carrot)]->Look().background, content->shopColors.BgUnlockedColor);
  TapSkin(carrot);
  EXPECT_EQ(SkinShown().action, SkinAction::Play);
}

TEST_F(ShopPanelTest, TheFirstShowingRefreshesOnStartAndLaterOnesOnEnabling) {
  LaunchWithShop();
  OpenShop();
  // OpenShop alone enables the panel but doesn't start it. The first detail appears only after the
  // frame below, unlike on later openings, where enabling is enough.
  EXPECT_FALSE(panel->ShownSkin()) << "the enabling before the first start does nothing";
  Frames(1);
  ASSERT_TRUE(panel->ShownSkin());
  EXPECT_EQ(SkinShown().nameKey, "Cutter0");
  EXPECT_EQ(SkinShown().action, SkinAction::Play) << "the first skin is owned from the first opening";
  EXPECT_TRUE(Shown(panel->_playButtonView));
}

// Two kinds of state are told apart here: the tab is remembered across a closing, while the item
// shown in each tab goes back to the one in use.
TEST_F(ShopPanelTest, TheLastTabSurvivesClosingAndBothDetailsReopenOnTheItemsInUse) {
  GameController& gc = LaunchWithShop();
  gc.unlockedPeelers[5] = true;
  gc.unlockedCafes.push_back(2);
  gc.QuickPlayWithSelectedPeeler(5);
  gc.QuickPlayWithSelectedCafe(2);
  OpenShop();
  Frames(1);
  EXPECT_TRUE(Shown(panel->_cutterList) && Shown(panel->_cuttersStand) && Shown(panel->_cuttersButtonActive));
  EXPECT_FALSE(Shown(panel->_cafeList) || Shown(panel->_cafeStand) || Shown(panel->_cafesButtonActive));
  // The plain cafés button and its active marking are separate objects. The button stays visible
  // while the other tab is open, and only the marking goes.
  EXPECT_TRUE(Shown(panel->_cafesButton));
  panel->SelectTab(1);
  EXPECT_TRUE(Shown(panel->_cafeList) && Shown(panel->_cafeStand) && Shown(panel->_cafesButtonActive));
  EXPECT_FALSE(Shown(panel->_cutterList) || Shown(panel->_cuttersStand) || Shown(panel->_cuttersButtonActive));
  // Showing skin 1 and café 4 moves both details away from the items in use, 5 and 2. Without
  // these taps the reopening would look the same as a panel that had merely kept its last details.
  TapSkin(1);
  TapCafe(4);
  CloseShop();
  OpenShop();
  EXPECT_EQ(panel->_lastTab, 1);
  EXPECT_TRUE(Shown(panel->_cafeList));
  EXPECT_EQ(env().shopSelectedCafe, 2);
  EXPECT_EQ(CafeShown().nameKey, "Cafe2");
  EXPECT_EQ(env().currentShopSelectedIndex, 5);
  EXPECT_EQ(SkinShown().nameKey, "Cutter5");
}

TEST_F(ShopPanelTest, TheGridsFitTheCanvasAndCafeCellsFollowTheScreenShape) {
  LaunchWithShop();
  OpenShop();
  Frames(1);
  // 540x960: 540 units wide; skin cells 200 give 2 columns 46 apart; café cells 450 (aspect 0.56).
  EXPECT_EQ(panel->_gridLayoutGroup->columns(), 2);
  EXPECT_EQ(panel->_gridLayoutGroup->spacing(), glm::vec2(46.0f));
  // Only one 450 cell fits into 540 units, but a grid has at least two columns, so the leftover
  // width and with it the spacing are negative.
  EXPECT_EQ(panel->_cafeLayoutGroup->cellSize(), glm::vec2(450.0f));
  EXPECT_EQ(panel->_cafeLayoutGroup->spacing(), glm::vec2(-120.0f));  // (540 - 900) / 3
  CloseShop();
  // The screen changes while the shop is closed, so the new fit has to come from the refresh at
  // the next opening. 1080x2340 is again 540 units wide, but its aspect of 0.46 is below 0.5,
  // which selects the smaller café cell.
  eng::ui::Canvas::of(panel->object())->setScreen(eng::ui::Screen::make({1080, 2340}, {0, 0, 1080, 2340}));
  OpenShop();
  EXPECT_EQ(panel->_cafeLayoutGroup->cellSize(), glm::vec2(380.0f));
  EXPECT_EQ(panel->_cafeLayoutGroup->spacing(), glm::vec2(-73.0f));  // (540 - 760) / 3
}

TEST_F(ShopPanelTest, ALockedSkinShowsItsProgressAndConditionText) {
  GameController& gc = LaunchWithShop();
  OpenShop();
  Frames(1);
  const int chef = 10;
  // The expected texts below are written out as numbers. These assertions stop the test if the
  // catalogue's skin 10 no longer has the condition and value they were worked out from.
  ASSERT_EQ(Skin(chef).condition, UnlockCondition::Level);
  ASSERT_EQ(Skin(chef).requiredValue, 25);
  gc.level = 9;  // level number 10
  TapSkin(chef);
  EXPECT_EQ(SkinShown().action, SkinAction::Progress);
  EXPECT_TRUE(Shown(panel->_progressView));
  EXPECT_FALSE(Shown(panel->_watchAdView) || Shown(panel->_playButtonView) || Shown(panel->_buyButton));
  EXPECT_EQ(panel->_progressText->text(), "10/25");
  // Level number 10 of 25 is 10 / 25 = 0.4 of the bar.
  EXPECT_FLOAT_EQ(panel->_progressFill->fillAmount(), 0.4f);
  EXPECT_EQ(panel->_infoText->phraseKey(), "ReachLevelCondition");
  // The phrase gets two arguments whatever the condition. The second is the fruit's name and stays
  // empty for a condition without a fruit.
  EXPECT_EQ(panel->_infoText->arguments(), (std::vector<std::string>{"25", ""}));
  EXPECT_EQ(panel->_nameText->phraseKey(), "Cutter10");
  EXPECT_EQ(panel->_selectedItemImage->sprite(), Skin(chef).sprite);

  const int orange = SkinWith(UnlockCondition::Fruit);
  // The count is kept per fruit, so it is indexed by the skin's fruit ID and not by the skin's own
  // index.
  gc.peeledFruitCounts[static_cast<std::size_t>(Skin(orange).fruitIDIfFruit)] = 4;
  TapSkin(orange);
  EXPECT_EQ(panel->_infoText->phraseKey(), "PeelCondition");
  const std::string fruit = Phrases().translate("Fruit" + std::to_string(Skin(orange).fruitIDIfFruit));
  EXPECT_EQ(panel->_infoText->arguments(),
            (std::vector<std::string>{std::to_string(Skin(orange).requiredValue), fruit}));
  EXPECT_FALSE(fruit.empty());
  // A reverse search from position 0 can match only at the start of the text. It gives 0 if the
  // text begins with "Fruit" and npos otherwise.
  EXPECT_NE(fruit.rfind("Fruit", 0), 0u) << "the fruit's translated name, not its key";
  EXPECT_EQ(panel->_progressText->text(), "4/" + std::to_string(Skin(orange).requiredValue));

  for (UnlockCondition c : {UnlockCondition::Revive, UnlockCondition::Days, UnlockCondition::Ad}) {
    TapSkin(SkinWith(c));
    EXPECT_EQ(panel->_infoText->phraseKey(), Views::Shop::ConditionPhrase(c));
    EXPECT_EQ(panel->_infoText->arguments().at(1), "");
    // Comparing the two booleans checks both directions: the Ad skin offers a video, and the
    // Revive and Days skins don't.
    EXPECT_EQ(Shown(panel->_watchAdView), c == UnlockCondition::Ad);
  }
}

TEST_F(ShopPanelTest, BuyingWithTooFewCoinsIsRefusedWithNothingSpent) {
  GameController& gc = LaunchWithShop();
  OpenShop();
  Frames(1);
  const int copper = SkinWith(UnlockCondition::Coin);
  const int price = Skin(copper).requiredValue;
  gc.coins = price - 1;
  // The balance is saved by hand so that the saved coins have a known value. The check after the
  // refused purchase can then tell that nothing was spent in the save either.
  gc.SaveProgress();
  TapSkin(copper);
  EXPECT_EQ(SkinShown().action, SkinAction::Buy);
  EXPECT_TRUE(Shown(panel->_buyButton));
  EXPECT_FALSE(panel->_buyButton->interactable());
  EXPECT_FLOAT_EQ(panel->_buyText->color().a, 0.5f);
  // The handler is called directly, past the disabled button, so the refusal has to come from the
  // handler itself and not from the button's state.
  panel->BuyClicked();
  EXPECT_EQ(gc.coins, price - 1);
  EXPECT_FALSE(gc.unlockedPeelers[static_cast<std::size_t>(copper)]);
  EXPECT_EQ(BuySounds(), 0);
  EXPECT_EQ(Saved().coins, price - 1);

  gc.coins = price;
  // The skin is shown again so that the button and its text are worked out from the new balance.
  TapSkin(copper);
  EXPECT_TRUE(panel->_buyButton->interactable());
  EXPECT_FLOAT_EQ(panel->_buyText->color().a, 1.0f);
  panel->BuyClicked();
  EXPECT_EQ(gc.coins, 0) << "exactly the price leaves nothing";
  EXPECT_EQ(gc.uiController->moneyText->text(), "0");
  EXPECT_TRUE(gc.unlockedPeelers[static_cast<std::size_t>(copper)]);
  EXPECT_EQ(BuySounds(), 1);
  EXPECT_EQ(Saved().coins, 0);
  EXPECT_TRUE(Saved().unlockedPeelers->at(static_cast<std::size_t>(copper)));
  EXPECT_EQ(SkinShown().action, SkinAction::Play);
  EXPECT_TRUE(Shown(panel->_playButtonView));
  EXPECT_FALSE(Shown(panel->_buyButton));

  // Ten times the price would easily pay for another purchase, so only the ownership can stop the
  // second press.
  gc.coins = 10 * price;
  panel->BuyClicked();  // owned now: a second press spends nothing
  EXPECT_EQ(gc.coins, 10 * price);
}

TEST_F(ShopPanelTest, OnlyCoinSkinsCanBeBought) {
  GameController& gc = LaunchWithShop();
  OpenShop();
  Frames(1);
  // With this balance a refusal can't be put down to a lack of coins, only to the kind of
  // condition.
  gc.coins = 1000000;
  TapSkin(SkinWith(UnlockCondition::Level));
  panel->BuyClicked();
  EXPECT_EQ(gc.coins, 1000000);
  EXPECT_EQ(BuySounds(), 0);
}

TEST_F(ShopPanelTest, ACafeIsBoughtOnceItsLevelIsReachedAndPlayedWith) {
  GameController& gc = LaunchWithShop();
  OpenShop();
  Frames(1);
  panel->SelectTab(1);
  const CafeData& garden = Cafe(2);
  gc.coins = garden.Price * 3;
  // The level shown is level + 1. With a required level of 10, level 8 is shown as "9/10", one
  // short. The balance of three prices leaves the level as the only obstacle.
  gc.level = garden.RequiredLevel - 2;  // one level short
  TapCafe(2);
  EXPECT_EQ(CafeShown().action, CafeAction::Progress);
  EXPECT_EQ(panel->_cafeProgressText->text(),
            std::to_string(garden.RequiredLevel - 1) + "/" + std::to_string(garden.RequiredLevel));
  EXPECT_EQ(panel->_cafeInfoText->phraseKey(), "ReachLevelCondition");
  EXPECT_EQ(panel->_cafeInfoText->arguments(), (std::vector<std::string>{std::to_string(garden.RequiredLevel), ""}));
  EXPECT_EQ(panel->_cafeOfferText->phraseKey(), "CafeOffer");
  EXPECT_EQ(panel->_cafeOfferText->arguments().at(0), std::to_string(garden.BonusPercent));
  panel->BuyCafeClicked();
  EXPECT_EQ(gc.coins, garden.Price * 3) << "no purchase below the café's level";

  // Now the level is exactly reached and the coins are one short. The two obstacles look
  // different: a missing level shows progress, missing coins show a disabled buy button.
  gc.level = garden.RequiredLevel - 1;
  gc.coins = garden.Price - 1;
  TapCafe(2);
  EXPECT_EQ(CafeShown().action, CafeAction::Buy) << "a reached level shows the price, even when it is too dear";
  EXPECT_TRUE(Shown(panel->_cafeBuyButton));
  EXPECT_FALSE(Shown(panel->_cafeProgressView));
  EXPECT_FALSE(panel->_cafeBuyButton->interactable());
  EXPECT_FLOAT_EQ(panel->_cafeBuyText->color().a, 0.5f);
  panel->BuyCafeClicked();
  EXPECT_EQ(gc.coins, garden.Price - 1);

  gc.coins = garden.Price;
  TapCafe(2);
  panel->BuyCafeClicked();
  EXPECT_EQ(gc.coins, 0);
  // Café 0 is owned from the start and the purchase appends 2. The list holds café indices, unlike
  // unlockedPeelers, which has one flag for each skin.
  EXPECT_EQ(gc.unlockedCafes, (std::vector<int>{0, 2}));
  EXPECT_EQ(*Saved().unlockedCafes, (std::vector<int>{0, 2}));
  // The count covers the whole test, so it also shows that the two refused presses above made no
  // sound.
  EXPECT_EQ(BuySounds(), 1);
  EXPECT_TRUE(Shown(panel->_cafePlayButtonView));
  EXPECT_TRUE(cafeTiles[2]->Look().tick) << "the bought café's tile was told";

  panel->PlayCafeClicked();
  EXPECT_EQ(gc.lastCafeIndex, 2);
  EXPECT_FALSE(ShopShown()) << "playing closes the shop";
  EXPECT_EQ(analytics->count("cafe_selected2"), 1);
}

TEST_F(ShopPanelTest, ACafeWithoutBonusOffersNone) {
  LaunchWithShop();
  OpenShop();
  Frames(1);
  panel->SelectTab(1);
  ASSERT_EQ(Cafe(0).BonusPercent, 0);
  // No tile is tapped: the opening itself shows the café in use, which is café 0 here.
  EXPECT_EQ(CafeShown().nameKey, "Cafe0");
  EXPECT_EQ(panel->_cafeOfferText->phraseKey(), "NoCafeOffer");
  EXPECT_EQ(CafeShown().action, CafeAction::Play);
}

TEST_F(ShopPanelTest, PlayingAppliesOnlyAnOwnedSkinAndClosesTheShop) {
  GameController& gc = LaunchWithShop();
  OpenShop();
  Frames(1);
  TapSkin(8);
  panel->PlayClicked();
  EXPECT_TRUE(ShopShown()) << "a locked skin cannot be played with";
  EXPECT_EQ(gc.lastPeelerIndex, 0);
  // The flag is set directly, so the skin is tapped again to have its detail worked out with the
  // new ownership before Play is pressed.
  gc.unlockedPeelers[8] = true;
  TapSkin(8);
  panel->PlayClicked();
  EXPECT_FALSE(ShopShown());
  EXPECT_EQ(gc.lastPeelerIndex, 8);
  EXPECT_EQ(Saved().lastPeelerIndex, 8);
  EXPECT_EQ(analytics->count("peeler_selected_8"), 1);
}

TEST_F(ShopPanelTest, ListenersAreAddedWhenShownAndRemovedWhenHidden) {
  LaunchWithShop();
  OpenShop();
  Frames(1);  // the views wake and get their signals
  CloseShop();
  auto& skinSignal = *panel->ShopItemChangedSignal;
  auto& cafeSignal = *panel->CafeItemChangedSignal;
  // Counts are taken while the shop is closed, so listeners from elsewhere cancel out and the sums
  // below hold only what the opening adds.
  const std::size_t skinBefore = skinSignal.listenerCount(), cafeBefore = cafeSignal.listenerCount();
  OpenShop();
  // The panel and every skin tile of the cutters tab; on the cafés signal, the panel alone (its tiles
  // are hidden with their tab).
  EXPECT_EQ(skinSignal.listenerCount(), skinBefore + 1 + skinTiles.size());
  EXPECT_EQ(cafeSignal.listenerCount(), cafeBefore + 1);
  panel->SelectTab(1);
  EXPECT_EQ(cafeSignal.listenerCount(), cafeBefore + 1 + cafeTiles.size());
  panel->UpdateView();  // a second refresh while shown must not listen twice
  EXPECT_EQ(cafeSignal.listenerCount(), cafeBefore + 1 + cafeTiles.size());
  CloseShop();
  EXPECT_EQ(skinSignal.listenerCount(), skinBefore);
  EXPECT_EQ(cafeSignal.listenerCount(), cafeBefore);
  // The signal is sent by hand after the closing. Had the panel kept listening, the selection
  // would have moved to café 3.
  cafeSignal.dispatch(Cafe(3));
  EXPECT_EQ(env().shopSelectedCafe, 0) << "a closed shop does not follow";
}

TEST_F(ShopPanelTest, ChangingTheShownItemGivesALightTapWhenVibrationIsOn) {
  GameController& gc = LaunchWithShop();
  OpenShop();
  Frames(1);
  // The baseline is read after the opening, so taps given while the first items are shown don't
  // count toward the two expected below.
  const int before = haptics.light;
  TapSkin(2);
  panel->SelectTab(1);  // shows the café in use
  EXPECT_EQ(haptics.light, before + 2);
  gc.vibOn = false;
  TapSkin(3);
  TapCafe(1);
  EXPECT_EQ(haptics.light, before + 2);
}

TEST_F(ShopPanelTest, ACoinVideoShowsTheShownCafeAgainWithTheNewBalance) {
  GameController& gc = LaunchWithShop();
  OpenShop();
  Frames(1);
  const CafeData& beach = Cafe(1);
  // This is one level past the requirement, since level + 1 is what counts, so the café shows its
  // price and only the coins are missing.
  gc.level = beach.RequiredLevel;
  // The balance is short by exactly one reward: with a price of 1000 and a reward of 50 it goes
  // from 950 to 1000. A reward of zero would make the café affordable from the start, hence the
  // assertion below.
  gc.coins = beach.Price - gc.coinRewardForAd;
  ASSERT_GT(gc.coinRewardForAd, 0);
  panel->SelectTab(1);
  TapCafe(1);
  EXPECT_FALSE(panel->_cafeBuyButton->interactable());
  // No tile is tapped after the reward, so the button can become usable only if the reward itself
  // makes the panel show the café again.
  gc.SuccessCoinAd();
  EXPECT_EQ(gc.coins, beach.Price);
  EXPECT_TRUE(panel->_cafeBuyButton->interactable());
  EXPECT_EQ(cafeTiles[1]->Look().priceText, "$" + std::to_string(beach.Price));
}

}  // namespace
}  // namespace Tarnwick::Testing
