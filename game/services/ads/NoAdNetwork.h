// The ad network this game ships with: none. It reports itself initialised and then never fills a unit, so
// the game never offers an ad.
#pragma once

#include "game/services/ads/AdNetwork.h"

namespace Tarnwick::Services {

// Answers at once, inside the call: it has nothing to wait for. Rewarded videos report their failure (the
// advertising service ignores it); banners and interstitials simply never load, as with an empty ad inventory.
class NoAdNetwork : public AdNetwork {
 public:
  void InitializeSdk(const AdSdkConfiguration& configuration) override;
  void LoadPluginsForAdUnits(const std::vector<std::string>& /*adUnitIds*/) override {}
  void CreateBanner(const std::string& /*adUnitId*/, BannerPosition /*position*/) override {}
  void ShowBanner(const std::string& /*adUnitId*/, bool /*show*/) override {}
  void RequestInterstitialAd(const std::string& /*adUnitId*/, const std::string& /*keywords*/,
                             const std::string& /*userDataKeywords*/) override {}
  void ShowInterstitialAd(const std::string& /*adUnitId*/) override {}
  void RequestRewardedVideo(const std::string& adUnitId, const RewardedVideoRequest& request) override;
  void ShowRewardedVideo(const std::string& adUnitId, const std::optional<std::string>& customData) override;

 private:
  bool _announced = false;
};

}  // namespace Tarnwick::Services
