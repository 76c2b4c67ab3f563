// The widgets every shop tile has, and how a tile's look goes onto them. Shared by the skin and the
// café tiles; any widget may be missing, and that part of the tile is then left alone.
#pragma once

#include "game/shop/ShopTileLook.h"

namespace eng {
class SceneObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace eng

namespace Tarnwick::Views::Shop {

struct TileWidgets {
  eng::ui::Image* image = nullptr;
  eng::ui::Image* progressFill = nullptr;
  eng::ui::Image* border = nullptr;
  eng::ui::Image* background = nullptr;
  eng::SceneObject* progressBar = nullptr;
  eng::SceneObject* tick = nullptr;
  eng::ui::Text* priceText = nullptr;
  eng::SceneObject* lock = nullptr;
};

// The whole look; a look with no item only touches the border, tick, bar and price.
void PutLook(const TileWidgets& widgets, const TileLook& look);
void PutMark(const TileWidgets& widgets, const TileMark& mark);
void HideTick(const TileWidgets& widgets);

}  // namespace Tarnwick::Views::Shop
