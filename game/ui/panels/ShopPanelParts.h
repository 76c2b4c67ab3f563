// The pieces of the shop panel, each built into its parent and handed to the panel's view: the detail
// area of each tab and the tiles of each grid.
#pragma once

#include "game/ui/panels/ShopPanel.h"

namespace Tarnwick::Views::Shop {
class ShopPanel;
}

namespace Tarnwick::Views {

void BuildSkinDetail(HudBuilder& hud, eng::SceneObject& stand, const ShopDetailLayout& layout, Shop::ShopPanel& panel);
void BuildCafeDetail(HudBuilder& hud, eng::SceneObject& stand, const ShopDetailLayout& layout, Shop::ShopPanel& panel);
// One tile per item under each grid, in catalogue order; `zoom` is how much larger the grids' units are.
void BuildSkinTiles(HudBuilder& hud, eng::SceneObject& grid, const ShopTileLayout& layout, float zoom, int count);
void BuildCafeTiles(HudBuilder& hud, eng::SceneObject& grid, const ShopTileLayout& layout, float zoom, int count,
                    Shop::ShopPanel& panel);

}  // namespace Tarnwick::Views
