#include "game/shop/ShopRules.h"

#include <algorithm>
#include <vector>

#include "game/core/Saturating.h"
#include "game/game_flow/GameController.h"

namespace Tarnwick::Views::Shop {

namespace {
int At(const std::vector<int>& list, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < list.size() ? list[static_cast<std::size_t>(index)] : 0;
}
}  // namespace

int ConditionValue(const PeelerSkin& skin, int skinIndex, const GameController& game) {
  switch (skin.condition) {
    case UnlockCondition::Fruit:
      return At(game.peeledFruitCounts, skin.fruitIDIfFruit);
    case UnlockCondition::Ad:
      return At(game.watchedAdsCount, skinIndex);
    case UnlockCondition::Level:
      return SaturatingAdd(game.level, 1);
    case UnlockCondition::Revive:
      return game.reviveCount;
    case UnlockCondition::Days:
      return game.maxDays;
    case UnlockCondition::Coin:
      return game.coins;
  }
  return 0;
}

bool ConditionMet(const PeelerSkin& skin, int skinIndex, const GameController& game) {
  switch (skin.condition) {
    case UnlockCondition::Fruit:
    case UnlockCondition::Ad:
    case UnlockCondition::Level:
    case UnlockCondition::Revive:
    case UnlockCondition::Days:
      break;
    default:  // Coin, and any value no designer file can give
      return false;
  }
  return ConditionValue(skin, skinIndex, game) >= skin.requiredValue;
}

float ProgressFill(int value, int required) {
  if (required <= 0 || value >= required) return 1.0f;
  if (value <= 0) return 0.0f;
  return static_cast<float>(value) / static_cast<float>(required);
}

std::string ProgressText(int value, int required) { return std::to_string(value) + "/" + std::to_string(required); }

std::string PriceText(int price) { return "$" + std::to_string(price); }

const char* ConditionPhrase(UnlockCondition condition) {
  switch (condition) {
    case UnlockCondition::Fruit:
      return "PeelCondition";
    case UnlockCondition::Ad:
      return "WatchAdCondition";
    case UnlockCondition::Level:
      return "ReachLevelCondition";
    case UnlockCondition::Revive:
      return "ReviveCondition";
    case UnlockCondition::Days:
      return "PlayDaysCondition";
    case UnlockCondition::Coin:
      return "";
  }
  return "";
}

std::string CutterPhrase(int skinIndex) { return "Cutter" + std::to_string(skinIndex); }
std::string CafePhrase(int cafeId) { return "Cafe" + std::to_string(cafeId); }
std::string FruitPhrase(int fruitKind) { return "Fruit" + std::to_string(fruitKind); }

bool OwnsSkin(const GameController& game, int skinIndex) {
  return skinIndex >= 0 && static_cast<std::size_t>(skinIndex) < game.unlockedPeelers.size() &&
         game.unlockedPeelers[static_cast<std::size_t>(skinIndex)];
}

bool OwnsCafe(const GameController& game, int cafeId) {
  return std::find(game.unlockedCafes.begin(), game.unlockedCafes.end(), cafeId) != game.unlockedCafes.end();
}

}  // namespace Tarnwick::Views::Shop
