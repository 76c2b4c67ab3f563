// The game flow: one controller in the game scene that holds the game state,
// the player's progress, the scene's other controllers and the ad pacing
// values, runs the per-frame checks and carries death, continue, game over,
// reset and revive. Other views reach it through GameController::Instance.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/inject/View.h"
#include "game/core/Enums.h"
#include "game/persistence/SaveData.h"

namespace eng {
struct Template;
class SceneObject;
class Transform;
namespace ui {
class Image;
}
}  // namespace eng

namespace Tarnwick {
class SaveFile;
namespace Services {
class MoPubService;
class TaskService;
class FirebaseRemoteConfigHandler;
namespace Firebase {
class IFirebaseService;
}
}  // namespace Services
namespace Signals {
class RemoteConfigSuccessSignal;
class CafeItemChangedSignal;
}  // namespace Signals
namespace Behaviours {
class CameraShake;
}
class ShopColorData;
}  // namespace Tarnwick

namespace Tarnwick::Views {

class LevelController;
class UIController;
class KnifeMove;
class ParticleController;
class CameraController;
class EnvironmentController;

class GameController : public eng::inject::View {
 public:
  using SaveData = Views::SaveData;

  static inline GameController* Instance = nullptr;

  // Injected.
  std::shared_ptr<Services::MoPubService> moPubService;
  std::shared_ptr<Services::TaskService> TaskService;
  std::shared_ptr<Signals::RemoteConfigSuccessSignal> remoteConfigSuccessSignal;
  std::shared_ptr<Services::FirebaseRemoteConfigHandler> firebaseRemoteHandler;
  std::shared_ptr<Services::Firebase::IFirebaseService> FirebaseService;
  std::shared_ptr<Signals::CafeItemChangedSignal> CafeItemChangedSignal;

  // Scene.
  GameMode gameMode = GameMode::Production;
  GameState gameState = GameState::Idle;
  LevelController* levelController = nullptr;
  UIController* uiController = nullptr;
  KnifeMove* knifeMove = nullptr;
  ParticleController* particleController = nullptr;
  Behaviours::CameraShake* camShake = nullptr;
  CameraController* cameraController = nullptr;
  EnvironmentController* envControl = nullptr;
  const ShopColorData* shopColorData = nullptr;
  std::vector<eng::ui::Image*> _ratedStars;
  eng::SceneObject* _customRatePanel = nullptr;

  // Saved progress.
  int level = 0;
  int score = 0;
  int gameCount = 0;
  bool soundOn = false;
  bool vibOn = true;
  bool firstInterShowed = false;
  bool firstVidStarted = false;
  bool firstVidFinished = false;
  int lastPeelerIndex = 0;
  std::vector<bool> unlockedPeelers;
  int reviveCount = 0;
  int coins = 0;
  int maxDays = 0;
  int currentDays = 0;
  std::vector<int> peeledFruitCounts;
  std::vector<int> watchedAdsCount;
  std::vector<int> unlockedCafes;
  int claimMultiplier = 1;
  bool firstOpenComplete = false;
  int lastCafeIndex = 0;

  // Session.
  float sessionTimer = 0.0f;
  std::array<bool, 2> sessionTimerFlags{false, false};
  int gameoverCountForSession = 0;
  eng::Transform* gameoverPanel = nullptr;
  eng::Transform* blendPanel = nullptr;
  class Fruit* currentFruit = nullptr;
  int currentFruitIndex = 0;
  int peelCounter = 0;
  const eng::Template* designObstacle = nullptr;  // scene; the test obstacle of design mode
  int _peelCount = 60;
  bool vidWatched = false;
  bool interShown = false;
  int deathCount = 0;
  int levelPassCount = 0;
  float adTimer = 0.0f;
  bool requestFailedAds = false;
  std::array<float, 3> attemptTimers{};
  std::array<float, 3> attemptPeriods{};
  std::array<int, 3> attemptCounts{};
  int deathCountInter = 0;
  int levelCountInter = 0;
  float timeBetweenInters = 0.0f;
  int showbanner = 0;
  int showInterAfterLevels = 0;
  int showInterAfterGameOver = 0;
  int showCoinRewardAd = 0;
  int coinRewardForAd = 0;
  float continueTimer = 0.0f;
  bool inRestartMenu = false;
  bool canWatchRewardVid = false;
  bool atShopButton = false;
  int _sessionCount = 0;
  bool _isRated = false;

  int PeelCount() const { return _peelCount; }
  void PeelCount(int value) { _peelCount = value; }

  // Run flow.
  void EndGame();
  void Restart();
  void GameOver();
  void Reset();
  void Revive();
  void CheckConsecutiveDays();
  void QuickPlayWithSelectedPeeler(int index);
  void QuickPlayWithSelectedCafe(int cafeId);
  bool BuyItem(int price);
  void LogFirebaseEvent(const std::string& eventName);
  void ResetPeelCount();
  // Shows or hides the menu's coin-reward button by whether a video was found ready.
  void CheckCoinRewardAdButton();
  // The device's vibration: the default one, or one of `milliseconds`. Callers check vibOn first.
  void Vibrate(int milliseconds = 0);

  // Ad pacing: defaults from the advertising configuration, then the remote values.
  void SetDefaultSettingsFile();
  void GetRemoteConfigSettings();
  void AttemptToShowInterstitial();
  // The gateway for every rewarded video: false (and neither callback) when none is ready.
  bool WatchAd(std::function<void()> success, std::function<void()> fail);
  void SetAdTimer();
  // The advertising service, when an interstitial is really on screen: the first of an install is logged.
  void InterstitialShown();
  void AttemptToShowVideoAd();
  void RewardedVideoSuccessCallback();
  void RewardedVideoFailCallback();
  void WatchRewardCoinAd();
  void SuccessCoinAd();
  void FailCoinAd();

  // Level end: the blend panel opens, the level controller blends and pays, then the level closes.
  void EnterBlendState();
  void ExitBlendState(int coinCount);
  int CalculateCafeBonus(int coins) const;

  // Rating prompt: offered at levels 4 and 20; the panel's star buttons pass 1 to 5.
  void ShowRatePopup();
  void SendCustomRate(int rate);
  void CancelRate();
  void UpdateRateStates(int enableIndex);
  void SetClaimMultiplier(int value);
  void UpdateCoinCount();

  // Progress record.
  void SaveProgress();
  void LoadProgress();
  void CreateSkinLists();
  void DeleteProgress();

  void injectProperties(eng::inject::InjectionBinder& binder) override;
  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  SaveData MakeSaveData() const;
  void ApplyLoadedRecord(const SaveData& record);
  void ApplyFirstRunDefaults();
  SaveFile* saveFile() const;

  std::size_t remoteListener_ = 0;
  bool remoteListening_ = false;
};

}  // namespace Tarnwick::Views
