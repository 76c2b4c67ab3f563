#include "game/shop/CafeListItemView.h"

#include "game/game_flow/GameController.h"
#include "game/shop/EnvironmentController.h"
#include "game/shop/ShopColours.h"
#include "game/shop/ShopRules.h"
#include "game/signals/CafeItemChangedSignal.h"
#include "game/signals/CafeItemUpdatedSignal.h"

namespace Tarnwick::Views::Shop {

void CafeListItemView::injectProperties(eng::inject::InjectionBinder& binder) {
  CafeItemChangedSignal = binder.get<Signals::CafeItemChangedSignal>();
  CafeItemUpdatedSignal = binder.get<Signals::CafeItemUpdatedSignal>();
}

void CafeListItemView::Listen() {
  if (CafeItemChangedSignal && !_changedListener.connected())
    _changedListener = CafeItemChangedSignal->connect([this](const CafeData& data) { CafeItemChangedHandler(data); });
  if (CafeItemUpdatedSignal && !_updatedListener.connected())
    _updatedListener = CafeItemUpdatedSignal->connect([this](const CafeData& data) { SelectedCafeItemUpdated(data); });
}

// The panel refreshes the café tiles; enabling only listens.
void CafeListItemView::onEnable() { Listen(); }

void CafeListItemView::start() {
  View::start();
  Listen();  // a tile that found its context only now
}

void CafeListItemView::onDisable() {
  _changedListener.disconnect();
  _updatedListener.disconnect();
}

TileWidgets CafeListItemView::Widgets() const {
  return TileWidgets{_image, _progressFill, _border, background, _progressBar, _tick, _priceText, _lock};
}

void CafeListItemView::UpdateView(const CafeData& data) {
  GameController* game = GameController::Instance;
  if (!game || !game->envControl) return;
  // `data` may be the record kept here: copy it before replacing it.
  CafeData kept = data;
  _currentData = std::move(kept);
  _isUnlocked = OwnsCafe(*game, _currentData->CafeId);
  _look = LookOfCafeTile(*_currentData, game->envControl->shopSelectedCafe, *game, TileColours());
  PutLook(Widgets(), _look);
}

void CafeListItemView::CafeItemChangedHandler(const CafeData& data) {
  if (!_currentData) return;
  const TileMark mark = MarkTile(data.CafeId == _currentData->CafeId, _isUnlocked, TileColours());
  _look.border = mark.border;
  _look.tick = mark.tick;
  PutMark(Widgets(), mark);
}

// After a purchase only the shown café's tile rebuilds; the others clear their tick.
void CafeListItemView::SelectedCafeItemUpdated(const CafeData& data) {
  GameController* game = GameController::Instance;
  if (!_currentData || !game || !game->envControl) return;
  CafeItemChangedHandler(data);
  if (_currentData->CafeId == game->envControl->shopSelectedCafe) {
    UpdateView(*_currentData);
  } else {
    _look.tick = false;
    HideTick(Widgets());
  }
}

// A tile that was never given a café ignores taps.
void CafeListItemView::SelectItem() {
  if (_currentData && CafeItemChangedSignal) CafeItemChangedSignal->dispatch(*_currentData);
}

}  // namespace Tarnwick::Views::Shop
