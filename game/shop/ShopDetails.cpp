#include "game/shop/ShopDetails.h"

#include "game/game_flow/GameController.h"
#include "game/shop/ShopRules.h"

namespace Tarnwick::Views::Shop {

namespace {

void Buy(bool affordable, bool& interactable, float& alpha) {
  interactable = affordable;
  alpha = affordable ? 1.0f : kUnaffordableLabelAlpha;
}

}  // namespace

SkinDetail DescribeSkin(const PeelerSkin& skin, int index, const GameController& game) {
  SkinDetail d;
  d.sprite = skin.sprite;
  d.nameKey = CutterPhrase(index);
  if (OwnsSkin(game, index)) {
    d.action = SkinAction::Play;
    return d;
  }
  const int required = skin.requiredValue;
  const int value = ConditionValue(skin, index, game);
  switch (skin.condition) {
    case UnlockCondition::Coin:
      d.action = SkinAction::Buy;
      Buy(game.coins >= required, d.buyInteractable, d.buyLabelAlpha);
      return d;
    case UnlockCondition::Ad:
      d.action = SkinAction::ProgressAndVideo;
      break;
    case UnlockCondition::Fruit:
      d.fruitKey = FruitPhrase(skin.fruitIDIfFruit);
      d.action = SkinAction::Progress;
      break;
    case UnlockCondition::Level:
    case UnlockCondition::Revive:
    case UnlockCondition::Days:
      d.action = SkinAction::Progress;
      break;
    default:
      return d;
  }
  d.fill = ProgressFill(value, required);
  d.progressText = ProgressText(value, required);
  d.infoKey = ConditionPhrase(skin.condition);
  d.infoArgument = std::to_string(required);
  return d;
}

CafeDetail DescribeCafe(const CafeData& cafe, const GameController& game) {
  CafeDetail d;
  d.thumbnail = cafe.Thumbnail;
  d.nameKey = CafePhrase(cafe.CafeId);
  d.offerKey = cafe.BonusPercent <= 0 ? "NoCafeOffer" : "CafeOffer";
  d.offerArgument = std::to_string(cafe.BonusPercent);
  const int levelNumber = game.level + 1;
  if (OwnsCafe(game, cafe.CafeId)) {
    d.action = CafeAction::Play;
  } else if (levelNumber < cafe.RequiredLevel) {
    d.action = CafeAction::Progress;
    d.fill = ProgressFill(levelNumber, cafe.RequiredLevel);
    d.progressText = ProgressText(levelNumber, cafe.RequiredLevel);
    d.infoKey = "ReachLevelCondition";
    d.infoArgument = std::to_string(cafe.RequiredLevel);
  } else {
    d.action = CafeAction::Buy;
    Buy(game.coins >= cafe.Price, d.buyInteractable, d.buyLabelAlpha);
  }
  return d;
}

}  // namespace Tarnwick::Views::Shop
