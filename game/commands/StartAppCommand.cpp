#include "game/commands/StartAppCommand.h"

#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/core/GameRoot.h"
#include "game/persistence/GameUtils.h"
#include "game/services/FirebaseRemoteConfigHandler.h"
#include "game/services/MoPubConfig.h"
#include "game/services/MoPubService.h"
#include "game/services/firebase/IFirebaseService.h"
#include "game/services/local_push/ILocalPushService.h"
#include "game/services/onesignal/IOneSignalService.h"
#include "game/signals/RemoteConfigSuccessSignal.h"

namespace Tarnwick::Commands {

void StartAppCommand::injectProperties(eng::inject::InjectionBinder& binder) {
  FirebaseService = binder.get<Services::Firebase::IFirebaseService>();
  MoPubService = binder.get<Services::MoPubService>();
  OneSignalService = binder.get<Services::Onesignal::IOneSignalService>();
  LocalPushService = binder.get<Services::LocalPush::ILocalPushService>();
  FirebaseRemoteService = binder.get<Services::FirebaseRemoteConfigHandler>();
  remoteConfigSuccessSignal = binder.get<Signals::RemoteConfigSuccessSignal>();
}

void StartAppCommand::Execute() { ConfigureApp(); }

void StartAppCommand::ConfigureApp() {
  GameRoot* root = GameRoot::Instance;
  if (root) {
    root->runtime().setTargetFrameRate(kTargetFrameRate);
    root->runtime().setSleepTimeout(eng::Runtime::kNeverSleep);
  } else {
    eng::log::error("StartAppCommand: no composition root; frame rate and screen sleep left as they are");
  }
  GameUtils::IncrementSessionCount();
  GameUtils::SetRegisterDate();
  MoPubService->Init();
  OneSignalService->Init();
  LocalPushService->Init();

  Services::MoPubConfig fallback;
  const Services::MoPubConfig* config = root && root->MoPubConfig ? root->MoPubConfig.get() : nullptr;
  if (!config) {
    eng::log::error("StartAppCommand: no advertising configuration; the remote defaults are those of a new asset");
    config = &fallback;
  }
  auto self = std::static_pointer_cast<StartAppCommand>(shared_from_this());
  FirebaseRemoteService->Initialize(
      BuildDefaults(*config), [self] { self->OnSuccess(); }, nullptr);
}

void StartAppCommand::OnSuccess() {
  remoteConfigSuccessSignal->dispatch();
  FirebaseService->Init();
}

Services::RemoteDefaults StartAppCommand::BuildDefaults(const Services::MoPubConfig& config) {
  auto whole = [](int v) { return Services::RemoteValue{static_cast<std::int64_t>(v)}; };
  return {
      {"banner_request_attempts", whole(config.bannerRequestAttempt)},
      {"inter_request_attempts", whole(config.interstitialRequestAttempt)},
      {"vid_request_attempts", whole(config.videoRequestAttempt)},
      {"banner_request_period", whole(config.bannerRequestPeriod)},
      {"inter_request_period", whole(config.interstitialRequestPeriod)},
      {"vid_request_period", whole(config.videoRequestPeriod)},
      {"time_between_inter", whole(config.timeBetweenInterstitials)},
      {"level_count_before_inter", whole(config.levelPassCountBeforeInterstitials)},
      {"show_inter_after_level", whole(config.showInterstitialsAfterLevels)},
      {"death_count_before_inter", whole(config.deathCountBeforeInterstitials)},
      {"show_inter_after_game_over", whole(config.showInterstitialsAfterGameOver)},
      {"show_banner", whole(config.showBanner)},
      {"show_coin_reward_ad", whole(config.showCoinRewardAd)},
      {"reward_coin_amount", whole(config.coinRewardForAd)},
      {"firstSes_show_inter_after_level", whole(config.showInterstitialsAfterLevels)},
      {"firstSes_show_inter_after_game_over", whole(config.showInterstitialsAfterGameOver)},
      {"firstSes_death_count_before_inter", whole(config.deathCountBeforeInterstitials)},
      {"firstSes_level_count_before_inter", whole(config.levelPassCountBeforeInterstitials)},
      {"firstSes_time_between_inter", whole(config.timeBetweenInterstitials)},
  };
}

}  // namespace Tarnwick::Commands
