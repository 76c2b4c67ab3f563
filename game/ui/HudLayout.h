// The HUD's layout as the designers set it in content/hud.json: the shared look of its widgets and,
// panel by panel, where everything stands, how big it is and what colour; read and checked once at
// start-up, so a bad value stops start-up naming the file, the field and the problem.
#pragma once

#include <filesystem>

#include "game/ui/HudPalette.h"
#include "game/ui/panels/AdsPanel.h"
#include "game/ui/panels/BannersPanel.h"
#include "game/ui/panels/BlendingPanel.h"
#include "game/ui/panels/ClaimPanel.h"
#include "game/ui/panels/GameOverPanel.h"
#include "game/ui/panels/HudBuilder.h"
#include "game/ui/panels/MenuPanel.h"
#include "game/ui/panels/ProgressBarPanel.h"
#include "game/ui/panels/RatePanel.h"
#include "game/ui/panels/RevivePanel.h"
#include "game/ui/panels/ScorePopsPanel.h"
#include "game/ui/panels/SettingsPanel.h"
#include "game/ui/panels/ShopPanel.h"
#include "game/ui/panels/TopBarPanel.h"

namespace Tarnwick::Views {

struct HudLayout {
  HudStyle style;
  TopBarLayout topBar;
  ProgressBarLayout progressBar;
  ScorePopsLayout scorePops;
  BannersLayout banners;
  MenuLayout menu;
  BlendingLayout blending;
  ClaimLayout claim;
  GameOverLayout gameOver;
  ReviveLayout revive;
  ShopLayout shop;
  SettingsLayout settings;
  RateLayout rate;
  AdsLayout ads;

  template <class V>
  void visit(V& v) {
    v("style", style);
    v("topBar", topBar);
    v("progressBar", progressBar);
    v("scorePops", scorePops);
    v("banners", banners);
    v("menu", menu);
    v("blending", blending);
    v("claim", claim);
    v("gameOver", gameOver);
    v("revive", revive);
    v("shop", shop);
    v("settings", settings);
    v("rate", rate);
    v("ads", ads);
  }

  // Reads `dir`/hud.json; colours may name those of `palette`. Throws eng::content::ContentError.
  static HudLayout Load(const std::filesystem::path& dir, const HudPalette& palette);
};

}  // namespace Tarnwick::Views
