// What the shop reads from the player's progress: the counter each unlock condition compares, how
// full a progress bar is, the phrase of a condition and the texts of prices and progress. Shared by
// the unlock check, the shop panel and its tiles, so all three always agree.
#pragma once

#include <string>

#include "game/core/Enums.h"
#include "game/shop/PeelerSkin.h"

namespace Tarnwick::Views {
class GameController;
}

namespace Tarnwick::Views::Shop {

// The counter `skin` (at `skinIndex` of the catalogue) compares with its requiredValue: the peeled
// count of its fruit, the videos watched for it, the 1-based level number, the revives, the longest
// run of playing days; for Coin, the coins held. A counter list too short for the index counts 0.
int ConditionValue(const PeelerSkin& skin, int skinIndex, const GameController& game);

// Whether the unlock check would unlock `skin` now; never for Coin, which only a purchase unlocks.
bool ConditionMet(const PeelerSkin& skin, int skinIndex, const GameController& game);

// value / required for a progress bar, held to 0..1; full once the requirement is met, also when
// nothing is required.
float ProgressFill(int value, int required);

// "4/10".
std::string ProgressText(int value, int required);
// "$250".
std::string PriceText(int price);

// The phrase key of the condition text shown under a locked skin; empty for Coin (it shows a price).
const char* ConditionPhrase(UnlockCondition condition);

// Keys built from ids: "Cutter3", "Cafe2", "Fruit5".
std::string CutterPhrase(int skinIndex);
std::string CafePhrase(int cafeId);
std::string FruitPhrase(int fruitKind);

bool OwnsSkin(const GameController& game, int skinIndex);
// Owned means in the unlock list; the quick-play of café 0 is the one place that needs no entry.
bool OwnsCafe(const GameController& game, int cafeId);

}  // namespace Tarnwick::Views::Shop
