/*
 * Builds the tap hint and the menu as separate siblings under the safe area, so either can be
 * hidden while the other shows. The menu's buttons act through the UI controller for the shop and
 * through the game controller for the video.
 */
#include "game/ui/panels/MenuPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/game_flow/GameController.h"
#include "game/ui/UIController.h"
#include "game/ui/UiEffects.h"

namespace Tarnwick::Views {

namespace {

void ShopButton(HudBuilder& hud, eng::SceneObject& menu, const ShopButtonLayout& layout) {
  UIController& ui = hud.ui;
  auto& shop = hud.Placed("ShopButton", menu, layout.place);
  hud.Picture(shop, "rounded", layout.colour, true);
  hud.Icon(shop, "bag", layout.icon);
  auto& label = hud.Placed("Label", shop, layout.label.place);
  hud.ButtonLabel(label, layout.label.fontSize, layout.label.colour);
  hud.Phrase(label, "Shop");
  // Has to follow Picture, which turns taps off; Press turns them on again for the image it finds.
  hud.Press(shop, [&ui] { ui.ToggleShop(true); });
  hud.PopIn(shop, layout.pop);
}

}  // namespace

void BuildMenu(HudBuilder& hud, eng::SceneObject& safe, const MenuLayout& layout) {
  auto& hint = hud.Node("TapHint", safe);
  auto& hintText = hud.Placed("Text", hint, layout.tapHint.place);
  hud.HudLabel(hintText, "", layout.tapHint.fontSize);
  hud.Phrase(hintText, "TapToPlay");
  hud.Pulsing(hintText, layout.tapHintPulse);

  auto& menu = hud.Node("Menu", safe);
  ShopButton(hud, menu, layout.shopButton);
  // The game controller is looked up at the press, so it need not exist yet while the menu is
  // built.
  auto& coins = hud.PillButton("CoinRewardAdButton", menu, layout.freeCoins.pill, "video", "FreeCoins", [] {
    if (GameController* gc = GameController::Instance) gc->WatchRewardCoinAd();
  });
  hud.Pulsing(coins, layout.freeCoins.pulse);
  hud.ui.coinRewardAdButton = &coins;
}

}  // namespace Tarnwick::Views
