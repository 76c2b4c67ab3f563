// The game controller's rewarded and interstitial flows: when an interstitial
// may show, the one gateway for rewarded videos, the revive offer's video and
// the menu's coin reward video.
#include "engine/core/Log.h"
#include "game/core/Saturating.h"
#include "game/game_flow/GameController.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/ParticleController.h"
#include "game/services/MoPubService.h"
#include "game/shop/EnvironmentController.h"
#include "game/signals/CafeItemChangedSignal.h"
#include "game/ui/UIController.h"

namespace Tarnwick::Views {

void GameController::AttemptToShowInterstitial() {
  if (adTimer > 0.0f) return;
  // The death rule comes first; when both hold, only the death count starts over.
  if (deathCount >= deathCountInter && showInterAfterGameOver == 1) {
    deathCount = 0;
  } else if (levelPassCount >= levelCountInter && showInterAfterLevels == 1) {
    levelPassCount = 0;
  } else {
    return;
  }
  moPubService->ShowInterstitial();
  adTimer = timeBetweenInters;
}

// Counted when the network reports the interstitial shown, not at the attempt: an attempt with nothing
// loaded shows nothing, and its impression never happened.
void GameController::InterstitialShown() {
  if (firstInterShowed) return;
  firstInterShowed = true;
  LogFirebaseEvent("First_Interstitial_Impression");
  SaveProgress();
}

bool GameController::WatchAd(std::function<void()> success, std::function<void()> fail) {
  if (!moPubService->IsRewardVideoReady()) return false;
  moPubService->ShowRewardedVideo(std::move(success), std::move(fail));
  canWatchRewardVid = false;
  if (!firstVidStarted) {
    firstVidStarted = true;
    LogFirebaseEvent("First_Rewarded_Started");
    SaveProgress();
  }
  adTimer = timeBetweenInters;
  return true;
}

void GameController::SetAdTimer() { adTimer = timeBetweenInters; }

void GameController::AttemptToShowVideoAd() {
  uiController->ToggleRestartPanel(false);
  inRestartMenu = false;
  if (!moPubService->IsRewardVideoReady()) {
    GameOver();
    return;
  }
  WatchAd([this] { RewardedVideoSuccessCallback(); }, [this] { RewardedVideoFailCallback(); });
}

void GameController::RewardedVideoSuccessCallback() {
  Revive();
  reviveCount = SaturatingAdd(reviveCount, 1);
  SaveProgress();
}

void GameController::RewardedVideoFailCallback() { GameOver(); }

void GameController::WatchRewardCoinAd() {
  canWatchRewardVid = false;
  uiController->ToggleCoinRewardAdButton(false);
  WatchAd([this] { SuccessCoinAd(); }, [this] { FailCoinAd(); });
}

void GameController::SuccessCoinAd() {
  coins = SaturatingAdd(coins, coinRewardForAd);
  particleController->SetCoinEmitCount(coinRewardForAd);
  uiController->ActivatePrize(coinRewardForAd);
  invoke("UpdateCoinCount", 1.15f);
  levelController->PlayCashSound();
  canWatchRewardVid = false;
  uiController->ToggleCoinRewardAdButton(false);
  SaveProgress();
  if (const CafeData* cafe = envControl->GetCafeData(envControl->shopSelectedCafe))
    CafeItemChangedSignal->dispatch(*cafe);
}

void GameController::FailCoinAd() {
  canWatchRewardVid = true;
  uiController->ToggleCoinRewardAdButton(true);
}

}  // namespace Tarnwick::Views
