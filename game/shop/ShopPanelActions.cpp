// The shop panel's buttons: buying a skin or a café with coins, a rewarded video toward a skin, and
// playing with the item shown.
#include "engine/core/Log.h"
#include "game/game_flow/GameController.h"
#include "game/shop/EnvironmentController.h"
#include "game/shop/ShopPanel.h"
#include "game/shop/ShopRules.h"
#include "game/signals/CafeItemUpdatedSignal.h"
#include "game/signals/SelectedShopItemUpdatedSignal.h"

namespace Tarnwick::Views::Shop {

void ShopPanel::BuyClicked() {
  if (!Ready() || !_peelerSkin || _peelerSkin->condition != UnlockCondition::Coin) return;
  EnvironmentController& env = Environment();
  const int index = env.currentShopSelectedIndex;
  if (OwnsSkin(Game(), index)) return;
  // BuyItem refuses, and changes nothing, when the coins are short.
  if (!Game().BuyItem(_peelerSkin->requiredValue)) return;
  PlayBuySound();
  env.UnlockSkin(index);
  ShopItemChangedHandler(index);
  if (SelectedShopItemUpdatedSignal) SelectedShopItemUpdatedSignal->dispatch();
}

void ShopPanel::PlayClicked() {
  if (Ready()) Game().QuickPlayWithSelectedPeeler(Environment().currentShopSelectedIndex);
}

void ShopPanel::WatchAdsClicked() {
  if (!Ready() || !_peelerSkin || _peelerSkin->condition != UnlockCondition::Ad || _waitingCallback) return;
  if (OwnsSkin(Game(), Environment().currentShopSelectedIndex)) return;
  // The video reports back after it closes; by then the panel may have gone with its scene.
  const eng::Ref<eng::Behaviour> self = ref();
  const bool started = Game().WatchAd(
      [self, this] {
        if (self) RewardedVideoSuccess();
      },
      [self, this] {
        if (self) RewardedVideoFail();
      });
  // No video ready: nothing changes and the player may tap again.
  if (started) _waitingCallback = true;
}

// The count goes to the skin shown when the video ends: the one whose button was pressed, unless the
// player has picked another tile meanwhile.
void ShopPanel::RewardedVideoSuccess() {
  _waitingCallback = false;
  if (!Ready()) return;
  EnvironmentController& env = Environment();
  GameController& game = Game();
  const int index = env.currentShopSelectedIndex;
  if (index < 0 || static_cast<std::size_t>(index) >= game.watchedAdsCount.size()) {
    eng::log::warn("shop: a video for skin {} has no counter to go to", index);
    return;
  }
  const int count = game.watchedAdsCount[static_cast<std::size_t>(index)] + 1;
  game.watchedAdsCount[static_cast<std::size_t>(index)] = count;
  if (!_peelerSkin || count < _peelerSkin->requiredValue) {
    game.SaveProgress();
  } else {
    env.UnlockSkin(index);  // saves
    PlayBuySound();
  }
  ShopItemChangedHandler(index);
  if (SelectedShopItemUpdatedSignal) SelectedShopItemUpdatedSignal->dispatch();
}

void ShopPanel::RewardedVideoFail() { _waitingCallback = false; }

void ShopPanel::BuyCafeClicked() {
  if (!Ready() || !_selectedCafeData) return;
  const CafeData cafe = *_selectedCafeData;
  // The buy button only shows for a café not owned whose level is reached; a stray call spends nothing.
  if (OwnsCafe(Game(), cafe.CafeId) || Game().level + 1 < cafe.RequiredLevel) return;
  if (!Game().BuyItem(cafe.Price)) return;
  PlayBuySound();
  Environment().UnlockCafe(cafe.CafeId);
  SelectCafe(cafe);
  if (CafeItemUpdatedSignal) CafeItemUpdatedSignal->dispatch(cafe);
}

void ShopPanel::PlayCafeClicked() {
  if (Ready()) Game().QuickPlayWithSelectedCafe(Environment().shopSelectedCafe);
}

}  // namespace Tarnwick::Views::Shop
