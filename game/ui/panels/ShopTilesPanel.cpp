// The tiles of the shop's two grids. Each tile's own object carries the border picture and takes the
// tap; the background covers all of it but a rim, the picture, the small bar, the tick and the price
// lie on top. Sizes are in the grids' zoomed units, so the sliced corners are drawn `zoom` times larger.
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/shop/CafeListItemView.h"
#include "game/shop/ShopPanel.h"
#include "game/shop/ShopPanelItemView.h"
#include "game/ui/panels/ShopPanelParts.h"

namespace Tarnwick::Views {

namespace {

using eng::SceneObject;
namespace widgets = eng::ui;

// Undoes the grid area's shrinking for the sliced corners. At zoom 3 the multiplier is 1/3, which
// makes the corners three times larger in tile units, and the area's scale of 1/3 brings them back
// to normal size on screen.
widgets::Image& Rounded(HudBuilder& hud, SceneObject& o, float zoom) {
  auto& image = hud.Picture(o, "rounded", glm::vec4(1.0f), true);
  image.setPixelsPerUnitMultiplier(1.0f / zoom);
  return image;
}

// Works for any tile type that has the fields assigned here. The order of creation is the order of
// drawing, so the background must come before the picture, and the tick, lock and price last. The
// tap is left to the callers.
template <class Tile>
Tile& MakeTile(HudBuilder& hud, SceneObject& grid, const std::string& name, const ShopTileLayout& layout, float zoom) {
  auto& o = hud.Node(name, grid);
  auto& tile = o.addBehaviour<Tile>();
  tile._border = &Rounded(hud, o, zoom);
  auto& back = hud.Node("Background", o);
  // Inset by the border on each side: with a border of 6, a 200 unit cell gets a 188 unit
  // background.
  HudBuilder::Rect(back).fill(layout.border);
  tile.background = &Rounded(hud, back, zoom);
  auto& picture = hud.Stretched("Picture", o, layout.picture);
  tile._image = &hud.Picture(picture, "white", glm::vec4(1.0f));
  tile._image->setPreserveAspect(true);
  tile._progressBar = &hud.Stretched("Bar", o, layout.bar.place);
  hud.Picture(*tile._progressBar, "pill", layout.bar.track, true).setPixelsPerUnitMultiplier(1.0f / zoom);
  auto& fill = hud.Node("Fill", *tile._progressBar);
  tile._progressFill = &hud.Picture(fill, "pill", layout.bar.fill, true);
  tile._progressFill->setPixelsPerUnitMultiplier(1.0f / zoom);
  tile._progressFill->setFill(widgets::FillMethod::Horizontal, widgets::FillOrigin::Left);
  tile._tick = &hud.Placed("Tick", o, layout.tick.place);
  hud.Picture(*tile._tick, "circle", layout.tickDisc);
  // The check takes 70 percent of its disc, so a disc of 100 units holds a check of 70.
  hud.Icon(*tile._tick, "check", layout.tick.colour, {0.5f, 0.5f}, {0.0f, 0.0f}, layout.tick.place.size * 0.7f);
  tile._lock = &hud.Placed("Lock", o, layout.lock.place);
  hud.Picture(*tile._lock, "circle", layout.lockDisc);
  hud.Icon(*tile._lock, "lock", layout.lock.colour, {0.5f, 0.5f}, {0.0f, 0.0f}, layout.lock.place.size * 0.62f);
  auto& price = hud.Placed("Price", o, layout.price.place);
  // The font size is already in zoomed units, but the rim and shadow come from the HUD's shared
  // style and must be scaled up. At zoom 3 a rim of 2 becomes 6 here and shows as 2 on screen.
  tile._priceText = &hud.Styled(hud.Label(price, "", layout.price.fontSize, layout.price.colour),
                                {hud.style.hudText.rim, hud.style.hudText.rimWidth * zoom},
                                {hud.style.hudText.shadow.colour, hud.style.hudText.shadow.offset * zoom});
  return tile;
}

}  // namespace

void BuildSkinTiles(HudBuilder& hud, SceneObject& grid, const ShopTileLayout& layout, float zoom, int count) {
  for (int i = 0; i < count; ++i) {
    auto& tile = MakeTile<Shop::ShopPanelItemView>(hud, grid, "Skin" + std::to_string(i), layout, zoom);
    // The tile is a behaviour of the very object that is pressed, so the captured reference lasts
    // as long as the button.
    hud.Press(tile.object(), [&tile] { tile.SelectItem(); });
  }
}

void BuildCafeTiles(HudBuilder& hud, SceneObject& grid, const ShopTileLayout& layout, float zoom, int count,
                    Shop::ShopPanel& panel) {
  for (int i = 0; i < count; ++i) {
    auto& tile = MakeTile<Shop::CafeListItemView>(hud, grid, "Cafe" + std::to_string(i), layout, zoom);
    hud.Press(tile.object(), [&tile] { tile.SelectItem(); });
    // Added in index order, so the panel's list follows the catalogue; skin tiles are not listed
    // this way.
    panel._cafeListItems.push_back(&tile);
  }
}

}  // namespace Tarnwick::Views
