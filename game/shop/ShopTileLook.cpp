#include "game/shop/ShopTileLook.h"

#include "game/game_flow/GameController.h"
#include "game/shop/ShopRules.h"

namespace Tarnwick::Views::Shop {

namespace {

constexpr glm::vec4 kOpaque{1.0f};
constexpr glm::vec4 kFaded{1.0f, 1.0f, 1.0f, kLockedPictureAlpha};

void Owned(TileLook& look, bool owned, const ShopColorData& colours) {
  look.pictureColour = owned ? kOpaque : kFaded;
  look.lock = !owned;
  look.background = owned ? colours.BgUnlockedColor : colours.BgLockedColor;
}

void Mark(TileLook& look, bool shown, bool owned, const ShopColorData& colours) {
  const TileMark mark = MarkTile(shown, owned, colours);
  look.border = mark.border;
  look.tick = mark.tick;
}

}  // namespace

TileMark MarkTile(bool shown, bool owned, const ShopColorData& colours) {
  return TileMark{shown ? colours.BorderSelectedColor : colours.BorderDefaultColor, shown && owned};
}

TileLook LookOfSkinTile(const PeelerSkin* skin, int index, int shownIndex, const GameController& game,
                        const ShopColorData& colours) {
  TileLook look;
  const bool owned = OwnsSkin(game, index);
  Mark(look, index == shownIndex, owned, colours);
  if (!skin) return look;
  look.hasItem = true;
  look.sprite = skin->sprite;
  Owned(look, owned, colours);
  if (owned) return look;
  if (skin->condition == UnlockCondition::Coin) {
    look.price = true;
    look.priceText = PriceText(skin->requiredValue);
  } else {
    look.progressBar = true;
    look.fill = ProgressFill(ConditionValue(*skin, index, game), skin->requiredValue);
  }
  return look;
}

TileLook LookOfCafeTile(const CafeData& cafe, int shownCafe, const GameController& game, const ShopColorData& colours) {
  TileLook look;
  look.hasItem = true;
  look.sprite = cafe.Thumbnail;
  const bool owned = OwnsCafe(game, cafe.CafeId);
  Mark(look, cafe.CafeId == shownCafe, owned, colours);
  Owned(look, owned, colours);
  if (owned) return look;
  const int levelNumber = game.level + 1;
  if (levelNumber < cafe.RequiredLevel) {
    look.progressBar = true;
    look.fill = ProgressFill(levelNumber, cafe.RequiredLevel);
  } else {
    look.price = true;
    look.priceText = PriceText(cafe.Price);
  }
  return look;
}

}  // namespace Tarnwick::Views::Shop
