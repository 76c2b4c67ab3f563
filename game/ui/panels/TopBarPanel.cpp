/*
 * Builds the top bar's nodes under the given parent and leaves pointers to the changing pieces in
 * the UIController, which can then fill and animate them. BuildTopBar makes the bar first, since
 * the counter and the prize both hang from it. Sizes, places and colours come from the layout; the
 * glow and the prize start hidden.
 */
#include "game/ui/panels/TopBarPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/UIController.h"
#include "game/ui/UiEffects.h"

namespace Tarnwick::Views {

namespace {

// The pill carries the bump, so its picture, coin and amount belong to one bumped node, while the
// glow is its sibling under the counter.
void CoinCounter(HudBuilder& hud, eng::SceneObject& bar, const TopBarLayout& layout) {
  UIController& ui = hud.ui;
  auto& counter = hud.Placed("CoinCounter", bar, layout.coinCounter);
  ui.prizeEffect = &HudBuilder::Hidden(hud.Placed("PrizeEffect", counter, layout.prizeGlow.place));
  hud.Picture(*ui.prizeEffect, "glow", layout.prizeGlow.colour);
  hud.PopIn(*ui.prizeEffect, layout.prizeGlowPop);
  auto& pill = hud.Node("Pill", counter);
  ui.scoreAnim = &hud.Bumper(pill, layout.counterBump);
  hud.Picture(pill, "pill", layout.counterColour, true);
  hud.Coin(pill, layout.counterCoin);
  auto& money = hud.Stretched("Money", pill, layout.money);
  ui.moneyText = &hud.HudLabel(money, "0", layout.moneyFontSize);
  ui.moneyText->setAlignment(eng::ui::HorizontalAlign::Right);
}

// The prize drops in under the counter and drifts up towards it.
void Prize(HudBuilder& hud, eng::SceneObject& bar, const TopBarLayout& layout) {
  UIController& ui = hud.ui;
  ui.prizeAnimObject = &HudBuilder::Hidden(hud.Placed("Prize", bar, layout.prize));
  // The row layout spaces the coin and the text, which are added in that order and kept to the
  // right.
  ui.prizeAnimObject->addBehaviour<eng::ui::HorizontalLayout>()
      .setSpacing(layout.prizeSpacing)
      .setAlignment(eng::ui::HorizontalAlign::Right);
  hud.Coin(*ui.prizeAnimObject, layout.prizeCoin);
  auto& prize = hud.Node("PrizeText", *ui.prizeAnimObject);
  ui.prizeText = &hud.Label(prize, "", layout.prizeFontSize, layout.prizeColour);
  ui.prizeText->setOutline(layout.prizeOutline.colour, layout.prizeOutline.width);
  hud.PopIn(*ui.prizeAnimObject, layout.prizePop);
}

}  // namespace

void BuildTopBar(HudBuilder& hud, eng::SceneObject& safe, const TopBarLayout& layout) {
  UIController& ui = hud.ui;
  auto& bar = hud.Node("TopBar", safe);
  // The button keeps a reference to the controller itself, not to this function's local name, so
  // the controller must outlive the button.
  hud.RoundButton("SettingsButton", bar, layout.settingsButton, "gear", [&ui] { ui.ToggleSettingsMenu(true); });
  auto& caption = hud.Placed("LevelCaption", bar, layout.levelCaption.place);
  hud.HudLabel(caption, "", layout.levelCaption.fontSize);
  ui.levelTextLean = &hud.Phrase(caption, "LevelCaption");
  CoinCounter(hud, bar, layout);
  Prize(hud, bar, layout);
}

}  // namespace Tarnwick::Views
