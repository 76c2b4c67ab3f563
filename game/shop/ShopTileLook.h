// How one shop tile looks, worked out from its item, the player's progress and the item shown in the
// detail area: background and picture by owned or locked, border and tick by shown or not, and a
// small progress bar or a price for a locked item. The tiles put this on their widgets.
#pragma once

#include <glm/vec4.hpp>
#include <string>

#include "game/shop/CafeData.h"
#include "game/shop/PeelerSkin.h"
#include "game/shop/ShopColorData.h"

namespace Tarnwick::Views {
class GameController;
}

namespace Tarnwick::Views::Shop {

// The picture of a locked item is faded to this alpha.
inline constexpr float kLockedPictureAlpha = 0.35f;

struct TileLook {
  // False for a skin tile with no catalogue entry: it keeps the picture and background it has.
  bool hasItem = false;
  std::string sprite;
  glm::vec4 pictureColour{1.0f};
  glm::vec4 background{1.0f};
  glm::vec4 border{1.0f};
  bool tick = false;
  bool progressBar = false;
  float fill = 0.0f;
  bool price = false;
  std::string priceText;
  // A padlock on every item not owned yet, whatever unlocks it.
  bool lock = false;
};

// The border and tick alone: what a selection change touches.
struct TileMark {
  glm::vec4 border{1.0f};
  bool tick = false;
};
TileMark MarkTile(bool shown, bool owned, const ShopColorData& colours);

// `skin` may be null (a tile beyond the catalogue); `shownIndex` is the skin in the detail area.
TileLook LookOfSkinTile(const PeelerSkin* skin, int index, int shownIndex, const GameController& game,
                        const ShopColorData& colours);
// `shownCafe` is the id of the café in the detail area.
TileLook LookOfCafeTile(const CafeData& cafe, int shownCafe, const GameController& game, const ShopColorData& colours);

}  // namespace Tarnwick::Views::Shop
