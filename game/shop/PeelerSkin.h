// One knife skin of the shop: how it unlocks and the knife object it puts in the scene.
#pragma once

#include <string>

#include "engine/core/Template.h"
#include "game/core/Enums.h"

namespace Tarnwick {

struct PeelerSkin {
  std::string peelerName = "New Peeler";
  int marketOrder = 0;
  UnlockCondition condition = UnlockCondition::Coin;
  int requiredValue = 0;   // the threshold of the condition; for Coin the price
  int fruitIDIfFruit = 0;  // for Fruit: the fruit kind whose peeled count is compared
  std::string sprite;
  eng::Template prefab;

  // Skins order by marketOrder: -1, 0 or 1.
  int CompareTo(const PeelerSkin& other) const {
    return marketOrder < other.marketOrder ? -1 : (marketOrder > other.marketOrder ? 1 : 0);
  }
};

}  // namespace Tarnwick
