// The top bar over the play: the settings gear, the level caption, the coin counter with its glow,
// and the prize that drops in under the counter and drifts up towards it.
#pragma once

#include "game/ui/panels/HudBuilder.h"

namespace Tarnwick::Views {

struct TopBarLayout {
  RoundButtonLayout settingsButton;
  TextBox levelCaption;
  Place coinCounter;
  glm::vec4 counterColour{0.0f};
  float counterBump = 0.0f;
  CoinSpot counterCoin;
  Edges money;
  float moneyFontSize = 0.0f;
  IconBox prizeGlow;
  Pop prizeGlowPop;
  Place prize;
  float prizeSpacing = 0.0f;
  CoinSpot prizeCoin;
  float prizeFontSize = 0.0f;
  glm::vec4 prizeColour{0.0f};
  Outline prizeOutline;
  Pop prizePop;
  template <class V>
  void visit(V& v) {
    v("settingsButton", settingsButton);
    v("levelCaption", levelCaption);
    v("coinCounter", coinCounter);
    v("counterColour", counterColour);
    v("counterBump", counterBump, kScale);
    v("counterCoin", counterCoin);
    v("money", money);
    v("moneyFontSize", moneyFontSize, kFontSize);
    v("prizeGlow", prizeGlow);
    v("prizeGlowPop", prizeGlowPop);
    v("prize", prize);
    v("prizeSpacing", prizeSpacing, kLength);
    v("prizeCoin", prizeCoin);
    v("prizeFontSize", prizeFontSize, kFontSize);
    v("prizeColour", prizeColour);
    v("prizeOutline", prizeOutline);
    v("prizePop", prizePop);
  }
};

void BuildTopBar(HudBuilder& hud, eng::SceneObject& safe, const TopBarLayout& layout);

}  // namespace Tarnwick::Views
