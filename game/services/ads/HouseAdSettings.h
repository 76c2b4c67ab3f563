// How the game's own ad network behaves: how long an ad takes to load, how often a request fills, how
// long an interstitial keeps its close button back and how long a rewarded video plays. Designer values,
// read from the "houseAds" part of content/settings.json.
#pragma once

namespace Tarnwick::Services {

struct HouseAdSettings {
  float loadSeconds = 1.0f;
  // Shares of requests that fill, from 0 (never) to 1 (always).
  float bannerFillRate = 1.0f;
  float interstitialFillRate = 1.0f;
  float videoFillRate = 1.0f;
  // An interstitial's close button appears this long after it is shown.
  float interstitialCloseSeconds = 3.0f;
  // A rewarded video rewards only when watched this long.
  float videoSeconds = 15.0f;
};

}  // namespace Tarnwick::Services
