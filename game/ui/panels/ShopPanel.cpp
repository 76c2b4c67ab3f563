#include "game/ui/panels/ShopPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/shop/ShopPanel.h"
#include "game/shop/ShopRules.h"
#include "game/ui/SceneCover.h"
#include "game/ui/UIController.h"
#include "game/ui/panels/ShopPanelParts.h"
#include "game/ui/panels/ShopWarmUp.h"

namespace Tarnwick::Views {

namespace {

using eng::SceneObject;

// A tab button in one of its two looks; only the plain one takes taps, the active one is its own tab.
SceneObject& Tab(HudBuilder& hud, SceneObject& parent, const std::string& name, const Place& place,
                 const ShopTabLayout& layout, const char* phrase, bool active) {
  auto& tab = hud.Placed(name, parent, place);
  hud.Picture(tab, "pill", active ? layout.activeColour : layout.colour, true);
  auto& label = hud.Node("Label", tab);
  HudBuilder::Rect(label).fill(place.size.y * 0.2f);
  hud.Label(label, "", layout.fontSize, active ? layout.activeInk : layout.ink);
  hud.Phrase(label, phrase);
  return tab;
}

void BuildTabs(HudBuilder& hud, SceneObject& safe, const ShopTabLayout& layout, Shop::ShopPanel& panel) {
  panel._cuttersButton = &Tab(hud, safe, "CuttersButton", layout.cutters, layout, "ShopCutters", false);
  hud.Press(*panel._cuttersButton, [&panel] { panel.SelectTab(0); });
  panel._cuttersButtonActive = &Tab(hud, safe, "CuttersButtonActive", layout.cutters, layout, "ShopCutters", true);
  panel._cafesButton = &Tab(hud, safe, "CafesButton", layout.cafes, layout, "ShopCafes", false);
  hud.Press(*panel._cafesButton, [&panel] { panel.SelectTab(1); });
  panel._cafesButtonActive = &Tab(hud, safe, "CafesButtonActive", layout.cafes, layout, "ShopCafes", true);
}

// The area the grids get on screen holds one `zoom` times as large, drawn `zoom` times smaller about
// its centre: the grid rules see the large width, the player sees the grids fit.
SceneObject& ZoomedArea(HudBuilder& hud, SceneObject& safe, const ShopLayout& layout) {
  auto& area = hud.Stretched("Grids", safe, layout.grids);
  auto& zoomed = hud.Node("Zoomed", area);
  const float half = layout.gridZoom * 0.5f;
  HudBuilder::Rect(zoomed).stretch(glm::vec2(0.5f - half), glm::vec2(0.5f + half));
  zoomed.transform().setLocalScale(glm::vec3(1.0f / layout.gridZoom, 1.0f / layout.gridZoom, 1.0f));
  return zoomed;
}

eng::ui::GridLayout& Grid(HudBuilder& hud, SceneObject& zoomed, const char* name, SceneObject*& list, float cell) {
  list = &hud.Node(name, zoomed);
  auto& grid = list->addBehaviour<eng::ui::GridLayout>();
  grid.setCellSize(glm::vec2(cell)).setAlignment(eng::ui::GridLayout::Alignment::UpperCenter);
  return grid;
}

void BuildGrids(HudBuilder& hud, SceneObject& safe, const ShopLayout& layout, const ShopStock& stock,
                Shop::ShopPanel& panel) {
  auto& zoomed = ZoomedArea(hud, safe, layout);
  panel._canvasRect = &HudBuilder::Rect(zoomed);
  panel._gridLayoutGroup = &Grid(hud, zoomed, "CutterList", panel._cutterList, layout.skinCell);
  BuildSkinTiles(hud, *panel._cutterList, layout.tile, layout.gridZoom, stock.skins);
  // The panel sets the café cells' size each time it shows, by the screen's shape.
  panel._cafeLayoutGroup = &Grid(hud, zoomed, "CafeList", panel._cafeList, layout.skinCell);
  BuildCafeTiles(hud, *panel._cafeList, layout.tile, layout.gridZoom, stock.cafes, panel);
}

// The phrases the panel gives its texts only when it shows an item. Fruit kinds are not counted here:
// every kind a phrase table names is taken.
std::vector<std::string> LaterPhrases(const ShopStock& stock) {
  constexpr int kFruitKinds = 32;
  std::vector<std::string> keys{"CafeOffer", "NoCafeOffer"};
  for (int i = 0; i < stock.skins; ++i) keys.push_back(Shop::CutterPhrase(i));
  for (int i = 0; i < stock.cafes; ++i) keys.push_back(Shop::CafePhrase(i));
  for (int i = 0; i < kFruitKinds; ++i) keys.push_back(Shop::FruitPhrase(i));
  for (auto c : {UnlockCondition::Fruit, UnlockCondition::Ad, UnlockCondition::Level, UnlockCondition::Revive,
                 UnlockCondition::Days, UnlockCondition::Coin})
    if (*Shop::ConditionPhrase(c)) keys.emplace_back(Shop::ConditionPhrase(c));
  return keys;
}

}  // namespace

void BuildShopPanel(HudBuilder& hud, SceneObject& canvas, const ShopLayout& layout, const ShopStock& stock) {
  UIController& ui = hud.ui;
  auto& shop = HudBuilder::Hidden(hud.Node("ShopPanel", canvas));
  auto& panel = shop.addBehaviour<Shop::ShopPanel>();
  shop.addBehaviour<SceneCover>();
  auto& back = hud.Node("Backdrop", shop);
  hud.Picture(back, "white", layout.backdrop).setRaycastTarget(true);
  auto& safe = hud.SafeContent(shop);
  auto& title = hud.Placed("Title", safe, layout.title.place);
  hud.HudLabel(title, "", layout.title.fontSize);
  hud.Phrase(title, "Shop");
  BuildTabs(hud, safe, layout.tabs, panel);
  panel._cuttersStand = &hud.Node("CuttersStand", safe);
  BuildSkinDetail(hud, *panel._cuttersStand, layout.detail, panel);
  panel._cafeStand = &hud.Node("CafeStand", safe);
  BuildCafeDetail(hud, *panel._cafeStand, layout.detail, panel);
  BuildGrids(hud, safe, layout, stock, panel);
  hud.RoundButton("CloseButton", safe, layout.close, "cross", [&ui] { ui.ToggleShop(false); });
  ui.shopPanel = &shop;
  auto& warm = hud.Node("ShopWarmUp", canvas).addBehaviour<ShopWarmUp>();
  warm.shop = &shop;
  warm.laterPhrases = LaterPhrases(stock);
}

}  // namespace Tarnwick::Views
