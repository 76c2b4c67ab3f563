// The shop tiles' four colours as the game has them, with plain white standing in (and one warning)
// when no colours reached the game controller.
#pragma once

#include "game/shop/ShopColorData.h"

namespace Tarnwick::Views::Shop {

const ShopColorData& TileColours();

}  // namespace Tarnwick::Views::Shop
