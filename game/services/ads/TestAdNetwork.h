// A stand-in ad network for designers and tests: every ad loads shortly after it is asked for, and a rewarded
// video "plays" for a set time and always rewards. It shows nothing; it only reports the events a real one would.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/services/ads/AdNetwork.h"
#include "game/services/ads/DelayedReports.h"

namespace Tarnwick::Services {

// Counts time only through Tick (real seconds, once a frame), so a headless run on its fixed step is the
// same run every time. Events are reported from Tick, never from inside the call that caused them.
class TestAdNetwork : public AdNetwork {
 public:
  static constexpr float kLoadSeconds = 0.5f;
  static constexpr float kDefaultVideoSeconds = 2.0f;

  // A negative or non-finite `videoSeconds` is refused (logged) for the default.
  explicit TestAdNetwork(float videoSeconds = kDefaultVideoSeconds);

  float VideoSeconds() const { return _videoSeconds; }

  // Starts over: whatever an earlier subscriber had loaded or was waiting for is forgotten.
  void InitializeSdk(const AdSdkConfiguration& configuration) override;
  void LoadPluginsForAdUnits(const std::vector<std::string>& /*adUnitIds*/) override {}
  void CreateBanner(const std::string& adUnitId, BannerPosition position) override;
  void ShowBanner(const std::string& adUnitId, bool show) override;
  void RequestInterstitialAd(const std::string& adUnitId, const std::string& keywords,
                             const std::string& userDataKeywords) override;
  void ShowInterstitialAd(const std::string& adUnitId) override;
  void RequestRewardedVideo(const std::string& adUnitId, const RewardedVideoRequest& request) override;
  void ShowRewardedVideo(const std::string& adUnitId, const std::optional<std::string>& customData) override;
  void Tick(float realSeconds) override;

 private:
  void After(double seconds, DelayedReports::Report report) { _reports.After(seconds, std::move(report)); }

  float _videoSeconds;
  DelayedReports _reports;
  // Units asked for and not yet loaded; units loaded and not yet shown.
  std::set<std::string> _loadingInterstitials, _loadedInterstitials;
  std::set<std::string> _loadingVideos, _loadedVideos;
  bool _bannerCreated = false;
};

}  // namespace Tarnwick::Services
