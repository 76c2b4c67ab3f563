// The game's one gateway to advertising: initialises the SDK, says whether each ad format is ready and
// shows ads on request. This build has no advertising SDK, so nothing ever loads: every ready flag stays
// false and shows are refused with a log line. The later services work adds the SDK stand-in, its events
// (loaded, shown, reward, closed) and the reward check after a video closes.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/inject/InjectionBinder.h"

namespace Tarnwick::Services {

class TaskService;

class MoPubService : public eng::inject::Injectable {
 public:
  // Injected when the shared instance is created; runs the reward check after a video closes.
  std::shared_ptr<Services::TaskService> TaskService;
  void injectProperties(eng::inject::InjectionBinder& binder) override;

  // Takes the Android ad units from the composition root's advertising configuration and starts the SDK.
  void Init();
  // Shows or hides the banner once one has loaded; before that it does nothing.
  void ToggleBanner(bool show);
  // Shows a loaded interstitial, or else requests one.
  void ShowInterstitial();
  // Keeps the callback pair for the reward check and shows the video; callers check IsRewardVideoReady first.
  void ShowRewardedVideo(std::function<void()> rewardSuccessCallback, std::function<void()> rewardFailCallback);

  bool IsRewardVideoReady() const { return _isVideoReady; }

  // The SDK's event that a rewarded video has loaded for `adUnitId`: a video is ready to show.
  void OnRewardedVideoLoadedEvent(const std::string& adUnitId);
  bool IsInterstitialReady() const { return _isInterstitialReady; }
  bool IsBannerReady() const { return _isBannerReady; }

  // The latest ToggleBanner argument, whether or not a banner could follow it (diagnostics and tests).
  std::optional<bool> LastBannerRequest() const { return _lastBannerRequest; }

 private:
  void RequestInterstitial();

  std::vector<std::string> _bannerIds;
  std::vector<std::string> _interstitialIds;
  std::vector<std::string> _rewardedVideoIds;
  bool _isBannerReady = false;
  bool _isInterstitialReady = false;
  bool _isVideoReady = false;
  bool _isVideoRewarded = false;
  std::function<void()> _rewardSuccessCallback;
  std::function<void()> _rewardFailCallback;
  std::optional<bool> _lastBannerRequest;
};

}  // namespace Tarnwick::Services
