#include "game/game_flow/GameController.h"

#include <cmath>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Haptics.h"
#include "game/core/FrenzyShare.h"
#include "game/core/Saturating.h"
#include "game/gameplay/CameraShake.h"
#include "game/gameplay/KnifeMove.h"
#include "game/gameplay/LevelController.h"
#include "game/persistence/GameUtils.h"
#include "game/services/FirebaseRemoteConfigHandler.h"
#include "game/services/MoPubService.h"
#include "game/services/TaskService.h"
#include "game/services/firebase/IFirebaseService.h"
#include "game/shop/EnvironmentController.h"
#include "game/signals/CafeItemChangedSignal.h"
#include "game/signals/RemoteConfigSuccessSignal.h"
#include "game/ui/UIController.h"

namespace Tarnwick::Views {

void GameController::injectProperties(eng::inject::InjectionBinder& binder) {
  moPubService = binder.get<Services::MoPubService>();
  TaskService = binder.get<Services::TaskService>();
  remoteConfigSuccessSignal = binder.get<Signals::RemoteConfigSuccessSignal>();
  firebaseRemoteHandler = binder.get<Services::FirebaseRemoteConfigHandler>();
  FirebaseService = binder.get<Services::Firebase::IFirebaseService>();
  CafeItemChangedSignal = binder.get<Signals::CafeItemChangedSignal>();
}

void GameController::awake() {
  View::awake();
  registerInvokable("UpdateCoinCount", [this] { UpdateCoinCount(); });
  Instance = this;
  LoadProgress();
}

void GameController::start() {
  View::start();
  CheckConsecutiveDays();
  _sessionCount = GameUtils::GetCurrentSessionCount();
  SetDefaultSettingsFile();
  if (remoteConfigSuccessSignal) {
    remoteListener_ = remoteConfigSuccessSignal->addListener([this] { GetRemoteConfigSettings(); });
    remoteListening_ = true;
  }
  levelController->LoadLevel(false);
  uiController->UpdateMoney(coins);
  uiController->UpdateLevelTextLean(SaturatingAdd(level, 1));
  peelCounter = _peelCount;
  moPubService->ToggleBanner(showbanner == 1);
  sessionTimerFlags = {false, false};
  gameoverCountForSession = 0;
  sessionTimer = 0.0f;
  requestFailedAds = true;
  if (firstOpenComplete) {
    uiController->ActivateShopUI();
    atShopButton = true;
  }
  firstOpenComplete = true;
}

void GameController::update() {
  if (gameState == GameState::Peeling) {
    if (input().pointerDown() && !GameUtils::IsPointerOverUiObject()) {
      uiController->ActivateInGameUI();
      atShopButton = false;
    }
    if (FrenzyReached(peelCounter, _peelCount)) {
      gameState = GameState::Idle;
      startRoutine(levelController->Frenzy());
    }
  } else if (inRestartMenu) {
    continueTimer -= time().unscaledDeltaTime();
    uiController->UpdateContinueTimer(continueTimer / 3.0f);
    if (continueTimer <= 0.0f) {
      inRestartMenu = false;
      // The offer has run out: its video button must not stay over the game-over screen, where a
      // tap would revive a run whose death is already counted and saved.
      uiController->ToggleRestartPanel(false);
      uiController->ActivateGameOverUI();
      gameState = GameState::Over;
      deathCount += 1;
      SaveProgress();
    }
  }

  // The interstitial gate counts down in real time.
  if (adTimer > 0.0f) adTimer -= time().unscaledDeltaTime();

  if (atShopButton && showCoinRewardAd == 1 && sessionTimer > 10.0f && !canWatchRewardVid) {
    canWatchRewardVid = moPubService->IsRewardVideoReady();
    uiController->ToggleCoinRewardAdButton(canWatchRewardVid);
  }

  sessionTimer += time().unscaledDeltaTime();
  if (!sessionTimerFlags[0] && sessionTimer > 60.0f) {
    LogFirebaseEvent("Session_Time_over_1min");
    sessionTimerFlags[0] = true;
  } else if (!sessionTimerFlags[1] && sessionTimer > 180.0f) {
    LogFirebaseEvent("Session_Time_over_3min");
    sessionTimerFlags[1] = true;
  }
}

void GameController::onDestroy() {
  View::onDestroy();
  if (remoteListening_ && remoteConfigSuccessSignal) remoteConfigSuccessSignal->removeListener(remoteListener_);
  remoteListening_ = false;
  if (Instance == this) Instance = nullptr;
}

void GameController::EndGame() {
  camShake->InduceStress(0.42f, 1.5f);
  runtime().time().setTimeScale(0.5f);
  knifeMove->KnifeUp(1.0f);
  LogFirebaseEvent("Level_Failed");
  gameoverCountForSession += 1;
  if (gameoverCountForSession <= 4)
    LogFirebaseEvent("Fail_Count_" + std::to_string(gameoverCountForSession) + "_in_a_session");
  if (!vidWatched && moPubService->IsRewardVideoReady() && level != 0)
    Restart();
  else
    GameOver();
}

void GameController::Restart() {
  uiController->ToggleRestartPanel(true);
  gameState = GameState::Idle;
  uiController->ActivateRestartUI();
  continueTimer = 3.0f;
  inRestartMenu = true;
}

void GameController::GameOver() {
  uiController->ActivateGameOverUI();
  inRestartMenu = false;
  gameState = GameState::Over;
  score = 0;
  deathCount += 1;
  SaveProgress();
}

void GameController::Reset() {
  if (gameState != GameState::Over) return;
  atShopButton = true;
  gameState = GameState::Idle;
  peelCounter = _peelCount;
  knifeMove->KnifeUp();
  levelController->LoadLevel(true);
  runtime().time().setTimeScale(1.0f);
  vidWatched = false;
  if (vibOn) Vibrate();
}

void GameController::Revive() {
  runtime().time().setTimeScale(1.0f);
  uiController->ActivateInGameUI();
  startRoutine(levelController->Frenzy());
  vidWatched = true;
  if (!firstVidFinished) {
    firstVidFinished = true;
    LogFirebaseEvent("First_Rewarded_Finished");
    SaveProgress();
  }
}

void GameController::CheckConsecutiveDays() {
  const auto seconds = static_cast<std::int64_t>(GameUtils::GetCurrentTime());
  const auto today = static_cast<int>(seconds / 86400);
  const int last = GameUtils::GetLastSessionDay();
  if (last == 0)
    currentDays = 1;
  else if (today == SaturatingAdd(last, 1))
    currentDays = SaturatingAdd(currentDays, 1);
  GameUtils::SetLastSessionDay(today);
  if (maxDays <= currentDays) maxDays = currentDays;
  SaveProgress();
}

void GameController::QuickPlayWithSelectedPeeler(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= unlockedPeelers.size() || !unlockedPeelers[index]) return;
  envControl->currentSelectedPeeler = index;
  envControl->ApplySelectedPeeler();
  uiController->ToggleShop(false);
  FirebaseService->LogEvent("peeler_selected_" + std::to_string(index), {});
}

void GameController::QuickPlayWithSelectedCafe(int cafeId) {
  bool owned = cafeId == 0;
  for (int id : unlockedCafes) owned = owned || id == cafeId;
  if (!owned) return;
  envControl->currentSelectedCafe = cafeId;
  envControl->ApplySelectedCafe();
  uiController->ToggleShop(false);
  FirebaseService->LogEvent("cafe_selected" + std::to_string(cafeId), {});
}

bool GameController::BuyItem(int price) {
  if (coins < price) return false;
  coins -= price;
  uiController->UpdateMoney(coins);
  return true;
}

void GameController::LogFirebaseEvent(const std::string& eventName) { FirebaseService->LogEvent(eventName, {}); }

void GameController::ResetPeelCount() { peelCounter = _peelCount; }

void GameController::CheckCoinRewardAdButton() { uiController->ToggleCoinRewardAdButton(canWatchRewardVid); }

void GameController::Vibrate(int milliseconds) {
  auto* haptics = runtime().service<eng::Haptics>();
  if (!haptics) return;
  if (milliseconds > 0)
    haptics->vibrate(milliseconds);
  else
    haptics->vibrate();
}

}  // namespace Tarnwick::Views
