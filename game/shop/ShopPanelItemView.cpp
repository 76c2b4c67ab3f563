#include "game/shop/ShopPanelItemView.h"

#include "engine/core/SceneObject.h"
#include "game/game_flow/GameController.h"
#include "game/shop/EnvironmentController.h"
#include "game/shop/ShopColours.h"
#include "game/shop/ShopRules.h"
#include "game/signals/SelectedShopItemUpdatedSignal.h"
#include "game/signals/ShopItemChangedSignal.h"

namespace Tarnwick::Views::Shop {

void ShopPanelItemView::injectProperties(eng::inject::InjectionBinder& binder) {
  ShopItemChangedSignal = binder.get<Signals::ShopItemChangedSignal>();
  SelectedShopItemUpdatedSignal = binder.get<Signals::SelectedShopItemUpdatedSignal>();
}

void ShopPanelItemView::Listen() {
  if (ShopItemChangedSignal && !_changedListener.connected())
    _changedListener = ShopItemChangedSignal->connect([this](int index) { ShopItemChangedHandler(index); });
  if (SelectedShopItemUpdatedSignal && !_updatedListener.connected())
    _updatedListener = SelectedShopItemUpdatedSignal->connect([this] { SelectedShopItemUpdated(); });
}

void ShopPanelItemView::onEnable() {
  Listen();
  // The first enabling only listens: the start refreshes.
  if (_isInitalized) UpdateView();
}

void ShopPanelItemView::start() {
  View::start();
  Listen();  // a tile that found its context only now
  _isInitalized = true;
  UpdateView();
}

void ShopPanelItemView::onDisable() {
  _changedListener.disconnect();
  _updatedListener.disconnect();
}

TileWidgets ShopPanelItemView::Widgets() const {
  return TileWidgets{_image, _progressFill, _border, background, _progressBar, _tick, _priceText, _lock};
}

int ShopPanelItemView::SiblingIndex() const {
  const eng::SceneObject* parent = object().parent();
  if (!parent) return 0;
  for (std::size_t i = 0; i < parent->childCount(); ++i)
    if (&parent->child(i) == &object()) return static_cast<int>(i);
  return 0;
}

void ShopPanelItemView::UpdateView() {
  GameController* game = GameController::Instance;
  if (!game || !game->envControl) return;
  _index = SiblingIndex();
  _peelerSkin = game->envControl->GetPeelerData(_index);
  _isUnlocked = OwnsSkin(*game, _index);
  _look = LookOfSkinTile(_peelerSkin, _index, game->envControl->currentShopSelectedIndex, *game, TileColours());
  PutLook(Widgets(), _look);
}

void ShopPanelItemView::ShopItemChangedHandler(int newIndex) {
  const TileMark mark = MarkTile(newIndex == _index, _isUnlocked, TileColours());
  _look.border = mark.border;
  _look.tick = mark.tick;
  PutMark(Widgets(), mark);
}

// After a purchase or an unlock by video only the shown tile rebuilds; the others clear their tick.
void ShopPanelItemView::SelectedShopItemUpdated() {
  GameController* game = GameController::Instance;
  if (!game || !game->envControl) return;
  const int shown = game->envControl->currentShopSelectedIndex;
  ShopItemChangedHandler(shown);
  if (_index == shown) {
    UpdateView();
  } else {
    _look.tick = false;
    HideTick(Widgets());
  }
}

void ShopPanelItemView::SelectItem() {
  if (ShopItemChangedSignal) ShopItemChangedSignal->dispatch(_index);
}

}  // namespace Tarnwick::Views::Shop
