/*
 * Simulates ads with timers alone. Interstitials and videos each keep a loading and a loaded set
 * of ad units: a request puts the unit in the first, its report moves it to the second, and
 * showing takes it out again. Tick moves the clock and delivers what is due, so nothing is
 * reported without it. InitializeSdk empties the sets and the queue together, since a unit left in
 * a loading set without its report could not be requested again.
 */
#include "game/services/ads/TestAdNetwork.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"

namespace Tarnwick::Services {

namespace {
// About what a phone banner measures; nothing reads it.
constexpr float kBannerHeight = 50.0f;
}  // namespace

TestAdNetwork::TestAdNetwork(float videoSeconds) : _videoSeconds(videoSeconds) {
  // An infinite or NaN length would never come due, so a shown video would report neither reward
  // nor close.
  if (!std::isfinite(videoSeconds) || videoSeconds < 0.0f) {
    eng::log::warn("ads: test ad network: a rewarded video cannot play for {} s; it plays for {} s", videoSeconds,
                   kDefaultVideoSeconds);
    _videoSeconds = kDefaultVideoSeconds;
  }
}

void TestAdNetwork::InitializeSdk(const AdSdkConfiguration& configuration) {
  _reports.ForgetAll();
  _loadingInterstitials.clear();
  _loadedInterstitials.clear();
  _loadingVideos.clear();
  _loadedVideos.clear();
  _bannerCreated = false;
  eng::log::info(
      "ads: test ad network: not a real ad network; every ad loads {} s after it is asked for and a "
      "rewarded video plays for {} s, then rewards",
      kLoadSeconds, _videoSeconds);
  After(0.0, [unit = configuration.adUnitId](AdNetworkEvents& events) {
    eng::log::info("ads: test ad network: initialised");
    events.OnSdkInitializedEvent(unit);
  });
}

void TestAdNetwork::CreateBanner(const std::string& adUnitId, BannerPosition /*position*/) {
  if (_bannerCreated) return;
  _bannerCreated = true;
  After(kLoadSeconds, [adUnitId](AdNetworkEvents& events) {
    eng::log::info("ads: test ad network: banner loaded");
    events.OnAdLoadedEvent(adUnitId, kBannerHeight);
  });
}

void TestAdNetwork::ShowBanner(const std::string& /*adUnitId*/, bool show) {
  if (!_bannerCreated) {
    eng::log::warn("ads: test ad network: no banner was created; nothing to {}", show ? "show" : "hide");
    return;
  }
  eng::log::info("ads: test ad network: banner {}", show ? "shown" : "hidden");
}

void TestAdNetwork::RequestInterstitialAd(const std::string& adUnitId, const std::string& /*keywords*/,
                                          const std::string& /*userDataKeywords*/) {
  // insert reports false for a unit already loading, so this one test both turns duplicates away
  // and marks the new request.
  if (_loadedInterstitials.count(adUnitId) || !_loadingInterstitials.insert(adUnitId).second) return;
  After(kLoadSeconds, [this, adUnitId](AdNetworkEvents& events) {
    _loadingInterstitials.erase(adUnitId);
    _loadedInterstitials.insert(adUnitId);
    eng::log::info("ads: test ad network: interstitial loaded");
    events.OnInterstitialLoadedEvent(adUnitId);
  });
}

void TestAdNetwork::ShowInterstitialAd(const std::string& adUnitId) {
  // erase returns how many it removed, so the unit is checked and used up in one step; each show
  // needs a new load.
  if (!_loadedInterstitials.erase(adUnitId)) {
    eng::log::warn("ads: test ad network: no interstitial loaded; nothing shown");
    return;
  }
  // It "closes" as soon as it is shown: the game goes on at once.
  After(0.0, [adUnitId](AdNetworkEvents& events) {
    eng::log::info("ads: test ad network: interstitial shown");
    events.OnInterstitialShownEvent(adUnitId);
  });
}

void TestAdNetwork::RequestRewardedVideo(const std::string& adUnitId, const RewardedVideoRequest& /*request*/) {
  // Example: asked for at 0 s, with ticks of 0.25 s, the video loads in the second tick; shown
  // from that handler, it rewards at 2.5 s with the default length.
  if (_loadedVideos.count(adUnitId) || !_loadingVideos.insert(adUnitId).second) return;
  After(kLoadSeconds, [this, adUnitId](AdNetworkEvents& events) {
    _loadingVideos.erase(adUnitId);
    _loadedVideos.insert(adUnitId);
    eng::log::info("ads: test ad network: rewarded video loaded");
    events.OnRewardedVideoLoadedEvent(adUnitId);
  });
}

void TestAdNetwork::ShowRewardedVideo(const std::string& adUnitId, const std::optional<std::string>& /*customData*/) {
  if (!_loadedVideos.erase(adUnitId)) {
    // Queued rather than called, so the failure reaches the subscriber in a later Tick and not
    // inside its own show call.
    After(0.0, [adUnitId](AdNetworkEvents& events) {
      eng::log::warn("ads: test ad network: no rewarded video loaded; nothing shown");
      events.OnRewardedVideoFailedEvent(adUnitId, "no rewarded video loaded");
    });
    return;
  }
  eng::log::info("ads: test ad network: rewarded video playing for {} s", _videoSeconds);
  // As a player who watches to the end: the reward comes first, then the close.
  After(_videoSeconds, [adUnitId](AdNetworkEvents& events) {
    eng::log::info("ads: test ad network: rewarded video watched to the end; reward granted");
    events.OnRewardedVideoReceivedRewardEvent(adUnitId, "test reward", 1.0f);
  });
  // Due at the same moment as the reward; the order number given by After keeps the close second.
  After(_videoSeconds, [adUnitId](AdNetworkEvents& events) {
    eng::log::info("ads: test ad network: rewarded video closed");
    events.OnRewardedVideoClosedEvent(adUnitId);
  });
}

void TestAdNetwork::Tick(float realSeconds) {
  // A bad step leaves the clock alone but delivery still runs, so zero-delay reports go out.
  if (std::isfinite(realSeconds) && realSeconds > 0.0f) _reports.Advance(realSeconds);
  // Take what is due first: reports may ask for more (a shown interstitial requests the next), and those wait
  // for a later tick even when they are due at once.
  _reports.DeliverDue([this] { return Events(); });
}

}  // namespace Tarnwick::Services
