// The advertising configuration asset: ad unit identifiers per platform and the pacing numbers that are
// also the built-in defaults of the remote configuration keys. Values here are those of a new asset.
#pragma once

#include <string>
#include <vector>

namespace Tarnwick::Services {

struct MoPubConfig {
  // Only the first identifier of each list is used; the iOS lists are not read by this Android game.
  std::vector<std::string> AndroidBanners;
  std::vector<std::string> IosBanners;
  std::vector<std::string> AndroidInterstitials;
  std::vector<std::string> IosInterstitials;
  std::vector<std::string> AndroidRewardeds;
  std::vector<std::string> IosRewardeds;

  int showBanner = 1;
  int showInterstitialsAfterGameOver = 1;
  int deathCountBeforeInterstitials = 3;
  int showInterstitialsAfterLevels = 1;
  int levelPassCountBeforeInterstitials = 3;
  int timeBetweenInterstitials = 90000;
  // Stored by the game controller but used by nothing: ads are requested on the SDK's own events.
  int videoRequestPeriod = 0;
  int interstitialRequestPeriod = 0;
  int bannerRequestPeriod = 0;
  int videoRequestAttempt = 0;
  int interstitialRequestAttempt = 0;
  int bannerRequestAttempt = 0;
  int showCoinRewardAd = 0;
  int coinRewardForAd = 100;
};

}  // namespace Tarnwick::Services
