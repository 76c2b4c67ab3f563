/*
 * Fills ad requests with the game's own creatives. A request only queues a report; when a Tick
 * delivers it, the fill rate is rolled, a creative is drawn into that format's slot and the
 * subscriber hears of it. Showing moves a full-screen creative from its slot into _showing, which
 * Tick ages and Close empties. Interstitials and videos share that one _showing, so they never
 * overlap. InitializeSdk resets the ad state and the queued reports, but the random stream runs
 * on.
 */
#include "game/services/ads/HouseAdNetwork.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"

namespace Tarnwick::Services {

namespace {
// The strip the HUD draws at the bottom of the safe area, in its reference units; nothing reads it.
constexpr float kBannerHeight = 60.0f;
}  // namespace

HouseAdNetwork::HouseAdNetwork(const HouseAdSettings& settings, std::vector<HouseCreative> creatives,
                               std::uint64_t seed)
    : _settings(settings), _creatives(std::move(creatives)), _random(seed ^ kHouseAdStreamSalt) {}

void HouseAdNetwork::InitializeSdk(const AdSdkConfiguration& configuration) {
  // A new subscriber starts over: nothing an earlier scene asked for is delivered to it.
  _reports.ForgetAll();
  // The queued loads that would have cleared the loading flags are gone with ForgetAll; a flag
  // left true would turn away every later request of its format.
  _bannerCreated = _bannerShown = false;
  _banner.reset();
  _interstitialLoading = _videoLoading = false;
  _interstitial.reset();
  _video.reset();
  _showing.reset();
  eng::log::info("ads: house ads: {} skins and cafés to promote; ads load after {} s", _creatives.size(),
                 _settings.loadSeconds);
  After(0.0, [unit = configuration.adUnitId](AdNetworkEvents& events) { events.OnSdkInitializedEvent(unit); });
}

// With no creatives the test stops before the random draw, so true also promises Draw at least one
// creative.
bool HouseAdNetwork::Fills(float rate) { return !_creatives.empty() && _random.value() < rate; }

const HouseCreative& HouseAdNetwork::Draw() {
  return _creatives[static_cast<std::size_t>(_random.range(0, static_cast<int>(_creatives.size())))];
}

void HouseAdNetwork::CreateBanner(const std::string& adUnitId, BannerPosition /*position*/) {
  if (_bannerCreated) return;
  // Stays set when the roll finds no fill, so a banner gets one load per InitializeSdk.
  _bannerCreated = true;
  After(_settings.loadSeconds, [this, adUnitId](AdNetworkEvents& events) {
    if (!Fills(_settings.bannerFillRate)) {
      eng::log::info("ads: house ads: no banner to fill");
      return;
    }
    _banner = Draw();
    eng::log::info("ads: house ads: banner loaded ({})", _banner->name);
    events.OnAdLoadedEvent(adUnitId, kBannerHeight);
  });
}

void HouseAdNetwork::ShowBanner(const std::string& /*adUnitId*/, bool show) {
  if (!_banner) {
    eng::log::warn("ads: house ads: no banner has loaded; nothing to {}", show ? "show" : "hide");
    return;
  }
  _bannerShown = show;
}

void HouseAdNetwork::RequestInterstitialAd(const std::string& adUnitId, const std::string& /*keywords*/,
                                           const std::string& /*userDataKeywords*/) {
  if (_interstitial || _interstitialLoading) return;
  _interstitialLoading = true;
  After(_settings.loadSeconds, [this, adUnitId](AdNetworkEvents& events) {
    // Cleared before the roll, so a request that went unfilled can be made again; only the log
    // tells of the miss.
    _interstitialLoading = false;
    if (!Fills(_settings.interstitialFillRate)) {
      eng::log::info("ads: house ads: no interstitial to fill");
      return;
    }
    _interstitial = Draw();
    events.OnInterstitialLoadedEvent(adUnitId);
  });
}

void HouseAdNetwork::ShowInterstitialAd(const std::string& adUnitId) {
  if (!_interstitial || _showing) {
    eng::log::warn("ads: house ads: {}; no interstitial shown", _showing ? "an ad is on screen" : "none has loaded");
    return;
  }
  _showing = HouseAdShowing{HouseAdFormat::Interstitial, *_interstitial, 0.0f, _settings.interstitialCloseSeconds};
  _showingUnit = adUnitId;
  // Frees the slot at once, so the next interstitial can load while this one is on screen.
  _interstitial.reset();
  eng::log::info("ads: house ads: interstitial shown ({})", _showing->creative.name);
  After(0.0, [adUnitId](AdNetworkEvents& events) { events.OnInterstitialShownEvent(adUnitId); });
}

void HouseAdNetwork::RequestRewardedVideo(const std::string& adUnitId, const RewardedVideoRequest& /*request*/) {
  if (_video || _videoLoading) return;
  _videoLoading = true;
  After(_settings.loadSeconds, [this, adUnitId](AdNetworkEvents& events) {
    _videoLoading = false;
    if (!Fills(_settings.videoFillRate)) {
      eng::log::info("ads: house ads: no rewarded video to fill");
      events.OnRewardedVideoFailedEvent(adUnitId, "no fill");
      return;
    }
    _video = Draw();
    events.OnRewardedVideoLoadedEvent(adUnitId);
  });
}

void HouseAdNetwork::ShowRewardedVideo(const std::string& adUnitId, const std::optional<std::string>& /*customData*/) {
  if (!_video || _showing) {
    // Both are string literals, so the pointer is still valid when the report runs in a later
    // Tick.
    const char* why = _showing ? "an ad is already on screen" : "no rewarded video has loaded";
    eng::log::warn("ads: house ads: {}; the video cannot be shown", why);
    After(0.0, [adUnitId, why](AdNetworkEvents& events) { events.OnRewardedVideoFailedEvent(adUnitId, why); });
    return;
  }
  _showing = HouseAdShowing{HouseAdFormat::RewardedVideo, *_video, 0.0f, _settings.videoSeconds};
  _showingUnit = adUnitId;
  _video.reset();
  eng::log::info("ads: house ads: rewarded video playing for {} s ({})", _settings.videoSeconds,
                 _showing->creative.name);
}

bool HouseAdNetwork::CanClose() const {
  if (!_showing) return false;
  // With a 3 s delay an interstitial refuses at 2.9 s and closes from 3 s on.
  return _showing->format == HouseAdFormat::RewardedVideo || _showing->elapsed >= _showing->length;
}

bool HouseAdNetwork::Close() {
  if (!CanClose()) return false;
  // Copied because the reset below destroys the original; with _showing empty, a second Close
  // returns false.
  const HouseAdShowing closed = *_showing;
  _showing.reset();
  if (closed.format == HouseAdFormat::Interstitial) {
    eng::log::info("ads: house ads: interstitial closed");
    return true;
  }
  eng::log::info("ads: house ads: rewarded video closed {}",
                 closed.rewarded ? "after the reward" : "early, unrewarded");
  After(0.0, [unit = _showingUnit](AdNetworkEvents& events) { events.OnRewardedVideoClosedEvent(unit); });
  return true;
}

void HouseAdNetwork::Tick(float realSeconds) {
  // A NaN added to the clock would make every due comparison false and no report would go out
  // again; a negative step would run the clock backwards.
  const float step = std::isfinite(realSeconds) && realSeconds > 0.0f ? realSeconds : 0.0f;
  _reports.Advance(step);
  if (_showing) {
    _showing->elapsed += step;
    // The rewarded flag lets this through once per showing. With a 15 s video, closing at 14.9 s
    // empties _showing and no reward is queued; at 15 s the reward is queued before DeliverDue and
    // goes out in this same Tick, ahead of a close made afterwards.
    const bool watched = _showing->format == HouseAdFormat::RewardedVideo && !_showing->rewarded &&
                         _showing->elapsed >= _showing->length;
    if (watched) {
      // The end card stays up with its close button; the reward is the player's already.
      _showing->rewarded = true;
      eng::log::info("ads: house ads: rewarded video watched to the end; reward granted");
      After(0.0, [unit = _showingUnit](AdNetworkEvents& events) {
        events.OnRewardedVideoReceivedRewardEvent(unit, "house reward", 1.0f);
      });
    }
  }
  // What is due now, in order; reports made while delivering wait for a later tick.
  _reports.DeliverDue([this] { return Events(); });
}

}  // namespace Tarnwick::Services
