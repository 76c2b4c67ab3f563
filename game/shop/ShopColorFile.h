// The shop tiles' four colours, read from content/shop.json ("tileColours") and checked once at
// start-up: every colour set, nothing misspelt.
#pragma once

#include <filesystem>

#include "game/shop/ShopColorData.h"

namespace Tarnwick {

// Throws eng::content::ContentError naming the field at fault.
ShopColorData LoadShopColors(const std::filesystem::path& dir);

}  // namespace Tarnwick
