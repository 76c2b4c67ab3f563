#include "game/ui/panels/ShopPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/ui/UIController.h"

namespace Tarnwick::Views {

void BuildShopPanel(HudBuilder& hud, eng::SceneObject& canvas, const ShopLayout& layout) {
  UIController& ui = hud.ui;
  auto& shop = HudBuilder::Hidden(hud.Node("ShopPanel", canvas));
  auto& back = hud.Node("Backdrop", shop);
  hud.Picture(back, "white", layout.backdrop).setRaycastTarget(true);
  auto& safe = hud.SafeContent(shop);
  auto& title = hud.Placed("Title", safe, layout.title.place);
  hud.HudLabel(title, "", layout.title.fontSize);
  hud.Phrase(title, "Shop");
  hud.Stretched("Content", safe, layout.content);
  hud.RoundButton("CloseButton", safe, layout.close, "cross", [&ui] { ui.ToggleShop(false); });
  ui.shopPanel = &shop;
}

}  // namespace Tarnwick::Views
