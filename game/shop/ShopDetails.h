// What the shop's detail areas show for the item in view, worked out from the catalogue entry and the
// player's progress alone: the picture, the name, and one action view (play, progress, progress with
// a video button, or buy) with its texts. The shop panel puts this on its widgets.
#pragma once

#include <string>

#include "game/shop/CafeData.h"
#include "game/shop/PeelerSkin.h"

namespace Tarnwick::Views {
class GameController;
}

namespace Tarnwick::Views::Shop {

// Alpha of a buy button's label the coins held cannot pay for.
inline constexpr float kUnaffordableLabelAlpha = 0.5f;

enum class SkinAction {
  None,              // a condition value no designer file gives: the detail shows only picture and name
  Play,              // owned
  Progress,          // unlocks by an achievement
  ProgressAndVideo,  // unlocks by rewarded videos watched for this skin
  Buy,               // bought with coins
};

struct SkinDetail {
  std::string sprite;
  std::string nameKey;  // "Cutter" + index
  SkinAction action = SkinAction::None;
  // Progress views: the bar, "value/required", the condition phrase and its two arguments; argument 1
  // is the translation of `fruitKey` for a Fruit skin and empty otherwise.
  float fill = 0.0f;
  std::string progressText;
  std::string infoKey;
  std::string infoArgument;
  std::string fruitKey;
  // Buy view.
  bool buyInteractable = false;
  float buyLabelAlpha = 1.0f;
};

SkinDetail DescribeSkin(const PeelerSkin& skin, int index, const GameController& game);

enum class CafeAction { Play, Progress, Buy };

struct CafeDetail {
  std::string thumbnail;
  std::string nameKey;   // "Cafe" + id
  std::string offerKey;  // "CafeOffer", or "NoCafeOffer" for no bonus
  std::string offerArgument;
  CafeAction action = CafeAction::Play;
  // Below the required level: the level bar, "level/required" and "ReachLevelCondition".
  float fill = 0.0f;
  std::string progressText;
  std::string infoKey;
  std::string infoArgument;
  bool buyInteractable = false;
  float buyLabelAlpha = 1.0f;
};

CafeDetail DescribeCafe(const CafeData& cafe, const GameController& game);

}  // namespace Tarnwick::Views::Shop
