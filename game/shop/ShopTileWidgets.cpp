#include "game/shop/ShopTileWidgets.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tarnwick::Views::Shop {

namespace {
void Show(eng::SceneObject* object, bool visible) {
  if (object) object->setActive(visible);
}
}  // namespace

void PutMark(const TileWidgets& widgets, const TileMark& mark) {
  if (widgets.border) widgets.border->setColor(mark.border);
  Show(widgets.tick, mark.tick);
}

void HideTick(const TileWidgets& widgets) { Show(widgets.tick, false); }

void PutLook(const TileWidgets& widgets, const TileLook& look) {
  Show(widgets.progressBar, look.progressBar);
  if (widgets.progressFill && look.progressBar) widgets.progressFill->setFillAmount(look.fill);
  if (widgets.priceText) {
    widgets.priceText->object().setActive(look.price);
    if (look.price) widgets.priceText->setText(look.priceText);
  }
  if (look.hasItem) {
    if (widgets.image) {
      widgets.image->setSprite(look.sprite);
      widgets.image->setColor(look.pictureColour);
    }
    if (widgets.background) widgets.background->setColor(look.background);
    Show(widgets.lock, look.lock);
  }
  PutMark(widgets, TileMark{look.border, look.tick});
}

}  // namespace Tarnwick::Views::Shop
