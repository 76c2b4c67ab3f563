// The ad pacing values: the advertising configuration's defaults at start,
// then the remote configuration's values once they are active.
#include "game/core/GameRoot.h"
#include "game/game_flow/GameController.h"
#include "game/services/FirebaseRemoteConfigHandler.h"
#include "game/services/MoPubConfig.h"

namespace Tarnwick::Views {

void GameController::SetDefaultSettingsFile() {
  const Services::MoPubConfig& config = *GameRoot::Instance->MoPubConfig;
  attemptPeriods = {static_cast<float>(config.bannerRequestPeriod),
                    static_cast<float>(config.interstitialRequestPeriod),
                    static_cast<float>(config.videoRequestPeriod)};
  attemptTimers = attemptPeriods;
  attemptCounts = {config.bannerRequestAttempt, config.interstitialRequestAttempt, config.videoRequestAttempt};
  deathCountInter = config.deathCountBeforeInterstitials;
  levelCountInter = config.levelPassCountBeforeInterstitials;
  timeBetweenInters = static_cast<float>(config.timeBetweenInterstitials);
  showbanner = config.showBanner;
  showInterAfterGameOver = config.showInterstitialsAfterGameOver;
  showInterAfterLevels = config.showInterstitialsAfterLevels;
  showCoinRewardAd = config.showCoinRewardAd;
}

void GameController::GetRemoteConfigSettings() {
  const Services::FirebaseRemoteConfigHandler& remote = *firebaseRemoteHandler;
  attemptCounts = {remote.GetAsInt("banner_request_attempts"), remote.GetAsInt("inter_request_attempts"),
                   remote.GetAsInt("vid_request_attempts")};
  attemptPeriods = {static_cast<float>(remote.GetAsInt("banner_request_period")),
                    static_cast<float>(remote.GetAsInt("inter_request_period")),
                    static_cast<float>(remote.GetAsInt("vid_request_period"))};
  attemptTimers = attemptPeriods;
  showbanner = remote.GetAsInt("show_banner");
  showCoinRewardAd = remote.GetAsInt("show_coin_reward_ad");
  coinRewardForAd = remote.GetAsInt("reward_coin_amount");
  // The first launch reads a session count of 2 (the start-up command has already counted it).
  const bool first = _sessionCount <= 2;
  showInterAfterLevels = remote.GetAsInt(first ? "firstSes_show_inter_after_level" : "show_inter_after_level");
  showInterAfterGameOver =
      remote.GetAsInt(first ? "firstSes_show_inter_after_game_over" : "show_inter_after_game_over");
  deathCountInter = remote.GetAsInt(first ? "firstSes_death_count_before_inter" : "death_count_before_inter");
  levelCountInter = remote.GetAsInt(first ? "firstSes_level_count_before_inter" : "level_count_before_inter");
  timeBetweenInters = remote.GetAsFloat(first ? "firstSes_time_between_inter" : "time_between_inter");
}

}  // namespace Tarnwick::Views
