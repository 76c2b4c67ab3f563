// The shop tiles across a whole grid: owned and locked colours, the border on the item shown and the
// tick only when that item is owned, bars and prices, and which tiles a purchase rebuilds.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shop/ShopTileLook.h"
#include "tests/game/shop/ShopFixture.h"

namespace Tarnwick::Testing {
namespace {

using Views::GameController;

// The fixture reduces a whole grid to one short string, so a single comparison shows both that the
// right tile is marked and that no other tile still is.
class ShopTiles : public ShopHarness {
 protected:
  const ShopColorData& colours() const { return content->shopColors; }
  // Which tiles show the selected border and which show a tick, as "border,tick" index lists.
  template <typename Tile>
  static std::string Marks(const std::vector<Tile*>& tiles, const glm::vec4& selected) {
    // Each index is followed by a space, borders stand before the bar and ticks after it. "3 |3 "
    // is tile 3 with both, "8 |" is tile 8 with the border only, and "|" is a grid without marks.
    std::string borders, ticks;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
      // A border counts as selected by its exact colour, so this works only while the default and
      // the selected colour differ.
      if (tiles[i]->_border->color() == selected) borders += std::to_string(i) + " ";
      if (tiles[i]->_tick->activeSelf()) ticks += std::to_string(i) + " ";
    }
    return borders + "|" + ticks;
  }
  std::string SkinMarks() const { return Marks(skinTiles, content->shopColors.BorderSelectedColor); }
  std::string CafeMarks() const { return Marks(cafeTiles, content->shopColors.BorderSelectedColor); }
};

// The other tests recognise a tile's state by its colour alone. If two of these colours were
// equal, they could pass or fail without saying anything about the state.
TEST_F(ShopTiles, TheShippedColoursTellEveryStateApart) {
  const ShopColorData& c = content->shopColors;
  EXPECT_NE(c.BorderDefaultColor, c.BorderSelectedColor);
  EXPECT_NE(c.BgUnlockedColor, c.BgLockedColor);
}

TEST_F(ShopTiles, TheBorderFollowsTheShownSkinAndTheTickOnlyAnOwnedOne) {
  GameController& gc = LaunchWithShop();
  gc.unlockedPeelers[3] = true;
  OpenShop();
  Frames(1);
  EXPECT_EQ(SkinMarks(), "0 |0 ") << "the shop opens on the skin in use, which is owned";
  TapSkin(3);
  EXPECT_EQ(SkinMarks(), "3 |3 ") << "an owned skin takes both";
  TapSkin(8);
  EXPECT_EQ(SkinMarks(), "8 |") << "a locked one takes the border only, and no tile keeps a tick";
  TapSkin(0);
  EXPECT_EQ(SkinMarks(), "0 |0 ");
  for (std::size_t i = 0; i < skinTiles.size(); ++i) {
    // Skin 0 is owned from the start and skin 3 was unlocked above. The taps on 8 and back to 0
    // changed the marks but not the ownership.
    const bool owned = i == 0 || i == 3;
    EXPECT_EQ(skinTiles[i]->background->color(), owned ? colours().BgUnlockedColor : colours().BgLockedColor) << i;
    EXPECT_FLOAT_EQ(skinTiles[i]->_image->color().a, owned ? 1.0f : Views::Shop::kLockedPictureAlpha) << i;
    EXPECT_EQ(skinTiles[i]->_image->sprite(), content->peelers[i].sprite);
    EXPECT_EQ(skinTiles[i]->_index, static_cast<int>(i));
  }
}

TEST_F(ShopTiles, LockedSkinsShowAProgressBarOrAPriceAndABoughtOneShowsNeither) {
  GameController& gc = LaunchWithShop();
  const int showtime = SkinWith(UnlockCondition::Ad), copper = SkinWith(UnlockCondition::Coin);
  ASSERT_EQ(Skin(showtime).requiredValue, 3);
  // One video of the three required fills a third of the bar.
  gc.watchedAdsCount[static_cast<std::size_t>(showtime)] = 1;
  // Exactly the price is enough, so the purchase further down succeeds.
  gc.coins = Skin(copper).requiredValue;
  OpenShop();
  Frames(1);
  const SkinTile& video = *skinTiles[static_cast<std::size_t>(showtime)];
  EXPECT_TRUE(video._progressBar->activeSelf());
  EXPECT_FALSE(video._priceText->object().activeSelf());
  EXPECT_FLOAT_EQ(video._progressFill->fillAmount(), 1.0f / 3.0f);
  SkinTile& coin = *skinTiles[static_cast<std::size_t>(copper)];
  EXPECT_FALSE(coin._progressBar->activeSelf());
  EXPECT_TRUE(coin._priceText->object().activeSelf());
  EXPECT_EQ(coin._priceText->text(), "$" + std::to_string(Skin(copper).requiredValue));
  const SkinTile& owned = *skinTiles[0];
  EXPECT_FALSE(owned._progressBar->activeSelf() || owned._priceText->object().activeSelf());

  TapSkin(0);  // owned: its tile has the tick until another skin is shown
  TapSkin(copper);
  panel->BuyClicked();
  // Nothing is tapped after the purchase: the bought tile has to drop its price, change its
  // background and take the tick by itself.
  EXPECT_FALSE(coin._priceText->object().activeSelf());
  EXPECT_FALSE(coin._progressBar->activeSelf());
  EXPECT_EQ(coin.background->color(), colours().BgUnlockedColor);
  EXPECT_EQ(SkinMarks(), std::to_string(copper) + " |" + std::to_string(copper) + " ");
}

TEST_F(ShopTiles, ASkinTileBeyondTheCatalogueKeepsItsLookButTakesPartInMarking) {
  LaunchWithShop();
  // One more tile than skins, as a designer's grid might have.
  auto& extraObject = runtime().activeScene()->createObject("Extra", panel->_cutterList);
  auto& extra = extraObject.addBehaviour<SkinTile>();
  auto& picture = extraObject.addBehaviour<eng::ui::Image>("placeholder");
  // A colour and a sprite that no skin is expected to have make it visible if a refresh writes to
  // the picture after all.
  picture.setColor({0.2f, 0.3f, 0.4f, 1.0f});
  extra._image = &picture;
  OpenShop();
  Frames(1);
  EXPECT_EQ(extra._index, static_cast<int>(skinTiles.size()));
  EXPECT_FALSE(extra.Look().hasItem);
  EXPECT_EQ(picture.sprite(), "placeholder");
  EXPECT_EQ(picture.color(), glm::vec4(0.2f, 0.3f, 0.4f, 1.0f));
  extra.SelectItem();
  EXPECT_EQ(env().currentShopSelectedIndex, extra._index);
  // The extra tile isn't in skinTiles, so its own border doesn't appear in the string. The empty
  // lists mean that every catalogue tile has lost its marks.
  EXPECT_EQ(SkinMarks(), "|") << "the other tiles let the border go";
}

TEST_F(ShopTiles, CafeTilesShowTheLevelBarThenThePriceAndCafeZeroIsOwned) {
  GameController& gc = LaunchWithShop();
  OpenShop();
  Frames(1);
  panel->SelectTab(1);
  const CafeTile& corner = *cafeTiles[0];
  EXPECT_EQ(corner.background->color(), colours().BgUnlockedColor);
  EXPECT_FALSE(corner._priceText->object().activeSelf() || corner._progressBar->activeSelf());
  EXPECT_EQ(CafeMarks(), "0 |0 ");
  const CafeTile& beach = *cafeTiles[1];
  EXPECT_TRUE(beach._progressBar->activeSelf());
  // A new game is at level 0, which counts as level 1. With a required level of 5 the bar would be
  // 1 / 5 = 0.2 full.
  EXPECT_FLOAT_EQ(beach._progressFill->fillAmount(), 1.0f / static_cast<float>(Cafe(1).RequiredLevel));
  EXPECT_EQ(beach.background->color(), colours().BgLockedColor);
  EXPECT_EQ(beach._image->sprite(), Cafe(1).Thumbnail);

  gc.level = Cafe(1).RequiredLevel - 1;
  EXPECT_TRUE(beach._progressBar->activeSelf()) << "tiles change on the next refresh only";
  // Selecting the tab that is already open still refreshes its tiles, and the test uses this to
  // get from the bar to the price.
  panel->SelectTab(1);
  EXPECT_FALSE(beach._progressBar->activeSelf());
  EXPECT_EQ(beach._priceText->text(), "$" + std::to_string(Cafe(1).Price));

  TapCafe(1);
  EXPECT_EQ(CafeMarks(), "1 |") << "a café not owned takes the border only";
  TapCafe(0);
  EXPECT_EQ(CafeMarks(), "0 |0 ");
}

TEST_F(ShopTiles, BuyingACafeRebuildsItsTileAndClearsTheOtherTicks) {
  GameController& gc = LaunchWithShop();
  // Level and coins are set before the opening, so café 3 can be bought at its first tap. The
  // coins are exactly its price.
  gc.level = Cafe(3).RequiredLevel;
  gc.coins = Cafe(3).Price;
  OpenShop();
  Frames(1);
  panel->SelectTab(1);
  TapCafe(3);
  panel->BuyCafeClicked();
  EXPECT_EQ(CafeMarks(), "3 |3 ");
  EXPECT_EQ(cafeTiles[3]->background->color(), colours().BgUnlockedColor);
  EXPECT_FALSE(cafeTiles[3]->_priceText->object().activeSelf());
}

TEST_F(ShopTiles, ACafeTileGivenNoCafeIgnoresTaps) {
  LaunchWithShop();
  OpenShop();
  Frames(1);
  auto& spareObject = runtime().activeScene()->createObject("Spare", panel->_cafeList);
  auto& spare = spareObject.addBehaviour<CafeTile>();
  // The cafés tab is opened so that the spare tile is in a visible list. Its tap is then ignored
  // for want of a café and not because the tile is hidden.
  panel->SelectTab(1);
  const int before = env().shopSelectedCafe;
  spare.SelectItem();
  EXPECT_EQ(env().shopSelectedCafe, before);
  // The refresh of the tab leaves the spare tile empty too, as there is no café left for it.
  EXPECT_FALSE(spare._currentData);
}

}  // namespace
}  // namespace Tarnwick::Testing
