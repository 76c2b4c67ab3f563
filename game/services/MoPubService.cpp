#include "game/services/MoPubService.h"

#include "engine/core/Log.h"
#include "game/core/GameRoot.h"
#include "game/services/MoPubConfig.h"
#include "game/services/TaskService.h"

namespace Tarnwick::Services {

void MoPubService::injectProperties(eng::inject::InjectionBinder& binder) {
  TaskService = binder.get<Services::TaskService>();
}

void MoPubService::Init() {
  const GameRoot* root = GameRoot::Instance;
  if (root && root->MoPubConfig) {
    _bannerIds = root->MoPubConfig->AndroidBanners;
    _interstitialIds = root->MoPubConfig->AndroidInterstitials;
    _rewardedVideoIds = root->MoPubConfig->AndroidRewardeds;
  } else {
    eng::log::error("ads: no advertising configuration on the composition root; the ad unit lists stay as they are");
  }
  _isBannerReady = false;
  _isInterstitialReady = false;
  _isVideoReady = false;
  _isVideoRewarded = false;
  eng::log::info("ads: no advertising SDK in this build; no banner, interstitial or rewarded video will load");
}

void MoPubService::ToggleBanner(bool show) {
  // Without an SDK no banner ever loads, so there is never one to show or hide.
  _lastBannerRequest = show;
}

void MoPubService::ShowInterstitial() {
  // Never ready without an SDK: the request is all that can happen.
  if (!_isInterstitialReady) RequestInterstitial();
}

void MoPubService::RequestInterstitial() {
  eng::log::info("ads: no advertising SDK; no interstitial can be requested");
}

void MoPubService::ShowRewardedVideo(std::function<void()> rewardSuccessCallback,
                                     std::function<void()> rewardFailCallback) {
  // Held until a reward check that, without an SDK, no closed video will ever trigger.
  _rewardSuccessCallback = std::move(rewardSuccessCallback);
  _rewardFailCallback = std::move(rewardFailCallback);
  _isVideoReady = false;
  eng::log::warn("ads: no advertising SDK; the rewarded video cannot be shown");
}

void MoPubService::OnRewardedVideoLoadedEvent(const std::string& /*adUnitId*/) { _isVideoReady = true; }

}  // namespace Tarnwick::Services
