// The game's one gateway to advertising: starts the ad network, keeps one banner, interstitial and rewarded
// video loaded, says whether each is ready, shows them on request, and turns a rewarded video's events into
// exactly one success or failure callback. The network is whichever the front end provided (none ships).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/inject/InjectionBinder.h"
#include "game/services/ads/AdNetwork.h"

namespace Tarnwick::Services {

class TaskService;
class AdNetworkPump;

// When an ad is shown is the game controller's decision, not this service's. A unit whose load fails stays
// not ready: nothing retries it, so an unavailable ad is simply never offered. Main thread only.
class MoPubService : public eng::inject::Injectable, public AdNetworkEvents {
 public:
  // How long after a rewarded video closes its reward is checked: the network may report the reward late.
  static constexpr float kRewardCheckDelay = 0.1f;

  // Starts with the build's own ad units.
  MoPubService();
  ~MoPubService() override;
  MoPubService(const MoPubService&) = delete;
  MoPubService& operator=(const MoPubService&) = delete;

  void injectProperties(eng::inject::InjectionBinder& binder) override;

  // Takes the Android ad units from the composition root's advertising configuration, subscribes to the ad
  // network the front end provided (its own no-ad network when there is none) and starts it.
  void Init();
  // Shows or hides the banner once one has loaded; asked before, it is applied when the banner loads.
  void ToggleBanner(bool show);
  // Shows a loaded interstitial, or else requests one.
  void ShowInterstitial();
  // Keeps the callback pair for the reward check and shows the video; callers check IsRewardVideoReady first.
  // A second call before the check replaces the pair. A video that cannot be shown ends as one closed early.
  void ShowRewardedVideo(std::function<void()> rewardSuccessCallback, std::function<void()> rewardFailCallback);

  bool IsRewardVideoReady() const { return _isVideoReady; }
  bool IsInterstitialReady() const { return _isInterstitialReady; }
  bool IsBannerReady() const { return _isBannerReady; }

  // The latest ToggleBanner argument, whether or not a banner could follow it (diagnostics and tests).
  std::optional<bool> LastBannerRequest() const { return _lastBannerRequest; }

  // The ad network's events.
  void OnSdkInitializedEvent(const std::string& adUnitId) override;
  void OnRewardedVideoLoadedEvent(const std::string& adUnitId) override;
  void OnRewardedVideoReceivedRewardEvent(const std::string& adUnitId, const std::string& label, float amount) override;
  void OnRewardedVideoClosedEvent(const std::string& adUnitId) override;
  void OnRewardedVideoFailedEvent(const std::string& adUnitId, const std::string& error) override;
  void OnInterstitialLoadedEvent(const std::string& adUnitId) override;
  void OnInterstitialShownEvent(const std::string& adUnitId) override;
  void OnAdLoadedEvent(const std::string& adUnitId, float height) override;

 private:
  void RequestBanner();
  void RequestInterstitial();
  void RequestVideo();
  void CheckReward();
  // The close of the video being shown: the gate, then the reward check a moment later.
  void VideoEnded();
  static RewardedVideoRequest VideoRequest();
  AdSdkConfiguration SdkConfiguration() const;
  void SubscribeTo(AdNetwork* network);

  // Only the first identifier of each list is ever used.
  std::vector<std::string> _bannerIds;
  std::vector<std::string> _interstitialIds;
  std::vector<std::string> _rewardedVideoIds;
  bool _isBannerReady = false;
  bool _isInterstitialReady = false;
  bool _isVideoReady = false;
  // The network reported a reward for the video being shown (or, arriving late, for the next one).
  bool _isVideoRewarded = false;
  // A video was shown and has not yet closed or failed: its one close is still to come.
  bool _isVideoShowing = false;

 public:
  // Injected when the shared instance is created; runs the reward check after a video closes.
  std::shared_ptr<Services::TaskService> TaskService;

 private:
  // The pair given to the latest ShowRewardedVideo, held until the reward check.
  std::function<void()> _rewardSuccessCallback;
  std::function<void()> _rewardFailCallback;

  std::optional<bool> _lastBannerRequest;
  // Used when the front end provides no network (unit tests, scenes run without a front end).
  std::unique_ptr<AdNetwork> _ownNetwork;
  AdNetwork* _network = nullptr;
  eng::Ref<AdNetworkPump> _pump;
  // Reward checks still waiting on the scheduler hold this weakly: one that outlives the service does nothing.
  std::shared_ptr<const char> _alive = std::make_shared<const char>('\0');
};

}  // namespace Tarnwick::Services
