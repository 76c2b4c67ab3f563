#include "game/services/ads/NoAdNetwork.h"

#include "engine/core/Log.h"

namespace Tarnwick::Services {

namespace {
constexpr const char* kNoNetwork = "no ad network is configured";
}

void NoAdNetwork::InitializeSdk(const AdSdkConfiguration& configuration) {
  // Once per network, which the front end keeps for the whole run: a scene reload is not news.
  if (!_announced) {
    _announced = true;
    eng::log::info("ads: no advertising SDK: {}, so no banner, interstitial or rewarded video will load", kNoNetwork);
  }
  if (AdNetworkEvents* events = Events()) events->OnSdkInitializedEvent(configuration.adUnitId);
}

void NoAdNetwork::RequestRewardedVideo(const std::string& adUnitId, const RewardedVideoRequest& /*request*/) {
  if (AdNetworkEvents* events = Events()) events->OnRewardedVideoFailedEvent(adUnitId, kNoNetwork);
}

void NoAdNetwork::ShowRewardedVideo(const std::string& adUnitId, const std::optional<std::string>& /*customData*/) {
  if (AdNetworkEvents* events = Events()) events->OnRewardedVideoFailedEvent(adUnitId, kNoNetwork);
}

}  // namespace Tarnwick::Services
