#include "game/services/MoPubService.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "game/config/GameSettings.h"
#include "game/core/GameRoot.h"
#include "game/game_flow/GameController.h"
#include "game/services/MoPubConfig.h"
#include "game/services/TaskService.h"
#include "game/services/ads/AdBuildSettings.h"
#include "game/services/ads/AdNetworkPump.h"
#include "game/services/ads/NoAdNetwork.h"

namespace Tarnwick::Services {

namespace {

const std::string& First(const std::vector<std::string>& ids) {
  static const std::string none;
  return ids.empty() ? none : ids.front();
}

}  // namespace

MoPubService::MoPubService() : _ownNetwork(std::make_unique<NoAdNetwork>()), _network(_ownNetwork.get()) {
  // The build's own units, one per format, from the build settings.
  const GameRoot* root = GameRoot::Instance;
  const auto* settings = root ? root->runtime().service<const Config::GameSettings>() : nullptr;
  if (!settings) {
    eng::log::warn("ads: no build settings; the service starts with no ad unit of its own");
    return;
  }
  _bannerIds = {settings->builtInBanner};
  _interstitialIds = {settings->builtInInterstitial};
  _rewardedVideoIds = {settings->builtInRewarded};
}

MoPubService::~MoPubService() {
  // The network and the pump usually outlive this service (the front end owns the one, the scene the other):
  // neither may keep pointing at what is about to go.
  const bool stillSubscribed = _network && _network->Events() == this;
  if (stillSubscribed) _network->Subscribe(nullptr);
  if (AdNetworkPump* pump = _pump.get(); pump && (stillSubscribed || pump->network == _ownNetwork.get()))
    pump->network = nullptr;
}

void MoPubService::injectProperties(eng::inject::InjectionBinder& binder) {
  TaskService = binder.get<Services::TaskService>();
}

void MoPubService::Init() {
  GameRoot* root = GameRoot::Instance;
  if (root && root->MoPubConfig) {
    const MoPubConfig& config = *root->MoPubConfig;
    // An empty list has no first unit to ask for; the build's own unit is better than asking for nothing.
    std::vector<std::string> missing;
    auto take = [&missing](std::vector<std::string>& ids, const std::vector<std::string>& configured,
                           const char* format) {
      if (configured.empty())
        missing.emplace_back(format);
      else
        ids = configured;
    };
    take(_bannerIds, config.AndroidBanners, "banner");
    take(_interstitialIds, config.AndroidInterstitials, "interstitial");
    take(_rewardedVideoIds, config.AndroidRewardeds, "rewarded");
    if (!missing.empty()) {
      std::string formats = missing.front();
      for (std::size_t i = 1; i < missing.size(); ++i)
        formats += (i + 1 == missing.size() ? " or " : ", ") + missing[i];
      eng::log::info("ads: the advertising configuration lists no Android {} unit; the build's own is used", formats);
    }
  } else {
    eng::log::error("ads: no advertising configuration on the composition root; the ad unit lists stay as they are");
  }
  _isBannerReady = false;
  _isInterstitialReady = false;
  _isVideoReady = false;
  _isVideoRewarded = false;
  _isVideoShowing = false;

  AdNetwork* provided = root ? root->runtime().service<AdNetwork>() : nullptr;
  SubscribeTo(provided ? provided : _ownNetwork.get());
  if (root) {
    AdNetworkPump* pump = root->object().getBehaviour<AdNetworkPump>();
    if (!pump) pump = &root->object().addBehaviour<AdNetworkPump>();
    pump->network = _network;
    _pump = eng::Ref<AdNetworkPump>(pump, pump->lifeToken());
  }
  _network->InitializeSdk(SdkConfiguration());
}

void MoPubService::SubscribeTo(AdNetwork* network) {
  if (_network && _network != network && _network->Events() == this) _network->Subscribe(nullptr);
  _network = network;
  _network->Subscribe(this);
}

AdSdkConfiguration MoPubService::SdkConfiguration() const {
  AdSdkConfiguration configuration;
  configuration.adUnitId = First(_bannerIds);
  configuration.allowLegitimateInterest = false;
  configuration.logLevel = AdLogLevel::None;

  const GameRoot* root = GameRoot::Instance;
  const auto* settings = root ? root->runtime().service<const Config::GameSettings>() : nullptr;
  // The key itself is a build setting and is never logged, not even when it is malformed.
  if (!settings || settings->mediatedNetworkSdkKey.empty()) {
    eng::log::info("ads: no SDK key for the mediated network in the build settings; the SDK starts without it");
  } else if (!AdBuildSettings::IsMediatedNetworkSdkKey(settings->mediatedNetworkSdkKey)) {
    eng::log::warn(
        "ads: the mediated network's SDK key in the build settings is not 86 letters, digits and "
        "hyphens; the SDK starts without the mediated network");
  } else {
    configuration.mediatedNetworks.push_back(
        {std::string(AdBuildSettings::kMediatedNetworkName), {{"sdk_key", settings->mediatedNetworkSdkKey}}});
  }
  return configuration;
}

RewardedVideoRequest MoPubService::VideoRequest() {
  // No mediation settings, keywords or customer, and no location: the defaults say exactly that.
  return RewardedVideoRequest{};
}

void MoPubService::OnSdkInitializedEvent(const std::string& /*adUnitId*/) {
  _network->LoadPluginsForAdUnits(_bannerIds);
  _network->LoadPluginsForAdUnits(_interstitialIds);
  _network->LoadPluginsForAdUnits(_rewardedVideoIds);
  RequestBanner();
  RequestInterstitial();
  RequestVideo();
}

void MoPubService::RequestBanner() {
  if (!_isBannerReady) _network->CreateBanner(First(_bannerIds), BannerPosition::BottomCenter);
}

void MoPubService::RequestInterstitial() {
  if (!_isInterstitialReady) _network->RequestInterstitialAd(First(_interstitialIds), "", "");
}

void MoPubService::RequestVideo() {
  if (!_isVideoReady) _network->RequestRewardedVideo(First(_rewardedVideoIds), VideoRequest());
}

// Never cleared: the banner is asked for once per run. A banner the game switched before it loaded is
// switched now, so the start step's one ToggleBanner is not lost to the load.
void MoPubService::OnAdLoadedEvent(const std::string& /*adUnitId*/, float /*height*/) {
  const bool wasReady = _isBannerReady;
  _isBannerReady = true;
  if (!wasReady && _lastBannerRequest) _network->ShowBanner(First(_bannerIds), *_lastBannerRequest);
}

void MoPubService::ToggleBanner(bool show) {
  _lastBannerRequest = show;
  if (_isBannerReady) _network->ShowBanner(First(_bannerIds), show);
}

void MoPubService::OnInterstitialLoadedEvent(const std::string& /*adUnitId*/) { _isInterstitialReady = true; }

void MoPubService::ShowInterstitial() {
  if (_isInterstitialReady)
    _network->ShowInterstitialAd(First(_interstitialIds));
  else
    RequestInterstitial();
}

void MoPubService::OnInterstitialShownEvent(const std::string& /*adUnitId*/) {
  _isInterstitialReady = false;
  _network->RequestInterstitialAd(First(_interstitialIds), "", "");
  // The impression is the controller's to count, and only one that happened.
  if (Views::GameController* game = Views::GameController::Instance) game->InterstitialShown();
}

void MoPubService::OnRewardedVideoLoadedEvent(const std::string& /*adUnitId*/) { _isVideoReady = true; }

void MoPubService::ShowRewardedVideo(std::function<void()> rewardSuccessCallback,
                                     std::function<void()> rewardFailCallback) {
  _rewardSuccessCallback = std::move(rewardSuccessCallback);
  _rewardFailCallback = std::move(rewardFailCallback);
  _isVideoShowing = true;
  _isVideoReady = false;
  _network->ShowRewardedVideo(First(_rewardedVideoIds), std::nullopt);
}

void MoPubService::OnRewardedVideoReceivedRewardEvent(const std::string& /*adUnitId*/, const std::string& /*label*/,
                                                      float /*amount*/) {
  _isVideoRewarded = true;
}

void MoPubService::OnRewardedVideoClosedEvent(const std::string& /*adUnitId*/) {
  if (!_isVideoShowing) {
    eng::log::warn("ads: a rewarded video closed that was not being shown; ignored");
    return;
  }
  VideoEnded();
}

void MoPubService::VideoEnded() {
  // One end per shown video, whether it closed or could not be shown at all.
  _isVideoShowing = false;
  if (Views::GameController* game = Views::GameController::Instance)
    game->SetAdTimer();
  else
    eng::log::warn("ads: a rewarded video closed with no game controller; the interstitial gate is left as it is");

  // The network may report the reward just after the close; the check waits a moment for it.
  GameRoot* root = GameRoot::Instance;
  std::weak_ptr<const char> alive = _alive;
  auto check = [this, alive] {
    if (!alive.expired()) CheckReward();
  };
  if (TaskService && root && root->isActiveAndEnabled()) {
    TaskService->Add(root, kRewardCheckDelay, std::move(check));
  } else {
    // Waiting is impossible without them, and a shown video must still end in one of its callbacks.
    eng::log::error("ads: no task scheduler or composition root to wait on; the reward is checked at once");
    check();
  }
}

void MoPubService::CheckReward() {
  // Taken out before either runs, so a callback that shows another video keeps its new pair.
  auto success = std::move(_rewardSuccessCallback);
  auto fail = std::move(_rewardFailCallback);
  _rewardSuccessCallback = nullptr;
  _rewardFailCallback = nullptr;
  const bool rewarded = _isVideoRewarded;
  _isVideoRewarded = false;
  if (rewarded) {
    if (success) success();
  } else if (fail) {
    fail();
  }
  // Directly: the ready flag is already clear, as it has been since the video was shown.
  _network->RequestRewardedVideo(First(_rewardedVideoIds), VideoRequest());
}

void MoPubService::OnRewardedVideoFailedEvent(const std::string& /*adUnitId*/, const std::string& error) {
  if (_isVideoShowing) {
    // A video that could not be shown ends as a closed one does, unrewarded, so its caller hears back.
    eng::log::warn("ads: the rewarded video could not be shown ({}); it counts as closed unrewarded", error);
    // A late reward of an earlier video must not pay for one nobody saw.
    _isVideoRewarded = false;
    VideoEnded();
    return;
  }
  eng::log::info("ads: rewarded video failed ({}); none is asked for until a shown one closes", error);
}

}  // namespace Tarnwick::Services
