// The level end on the level controller's side: the insides shrink away while
// the juice rises, the claim panel shows the reward, and the claim pays it.
#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Material.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImageTweens.h"
#include "game/core/GameRoot.h"
#include "game/core/Saturating.h"
#include "game/game_flow/GameController.h"
#include "game/gameplay/CameraController.h"
#include "game/gameplay/CameraShake.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/ParticleController.h"
#include "game/services/MoPubService.h"
#include "game/services/TaskService.h"
#include "game/ui/UIController.h"

namespace Tarnwick::Views {

int LevelController::LevelReward() const {
  const auto& levels = GameRoot::Instance->LevelConfig->levels;
  if (levels.empty()) return 0;
  const int passed = GameController::Instance->level;
  const std::size_t index = passed >= 0 && static_cast<std::size_t>(passed) < levels.size()
                                ? static_cast<std::size_t>(passed)
                                : levels.size() - 1;
  return levels[index].completionReward;
}

eng::Routine LevelController::Blend() {
  GameController* gc = GameController::Instance;
  const float T = blendTime;
  gc->gameState = GameState::Idle;
  obstacleIndexes.clear();
  if (blenderAnimator) blenderAnimator->setBool("blend", true);
  if (liquidMaterial) {
    liquidMaterial->setColor("_Tint", firstFruitColor);
    liquidMaterial->setColor("_Tint2", lastFruitColor);
  }
  gc->particleController->ToggleBlendWater(true);
  if (camShaker) camShaker->InduceStress(0.325f, 0.1f);
  uiController->ActivateBlendingUI();
  if (glass) {
    for (const auto& child : glass->object().children()) {
      eng::SceneObject* piece = child.get();
      eng::tween::scaleTo(piece->transform(), 0.0f, 0.75f * T)
          .setEase(eng::Ease::InSine)
          .setDelay(0.25f * T)
          .onComplete([piece] { piece->scene().destroy(*piece); });
    }
  }
  if (liquidMaterial)
    eng::tween::materialFloat(liquidMaterial, "_FillAmount", -4.75f, 0.75f * T, object()).setDelay(0.25f * T);
  PlaySound(blenderSound, 0.5f);
  uiController->ActivateLevelEndObject();
  Vibrate(1500);
  const auto& fills = uiController->fillImages[1];
  for (std::size_t i = 0; i < fills.size() && i < 3; ++i)
    eng::tween::fillTo(*fills[i], 0.0f, (static_cast<float>(i) + 0.25f) * 0.5f * T);
  co_await eng::WaitForSeconds{0.75f * T};

  uiController->ActivateDeliText();
  PlaySound(deliSound, 1.0f);
  co_await eng::WaitForSeconds{0.25f * T};

  if (blenderAnimator) blenderAnimator->setBool("blend", false);
  gc->particleController->ToggleBlendWater(false);
  uiController->ActivateClaimUI();
  uiController->ToggleClaimPanel(true);
  co_await eng::WaitForSeconds{1.5f};

  PlaySound(claimPanelOpen, 0.85f);
  uiController->UpdateClaimCoins(LevelReward());
  uiController->ToggleRewardClaimButton(gc->moPubService->IsRewardVideoReady());
}

void LevelController::WatchAdToMultiplyReward() {
  uiController->ToggleClaimPanel(false);
  // With no video to show the player still has a level's reward coming: the plain claim pays it.
  if (!GameController::Instance->WatchAd([this] { MultipliedClaim(); }, [this] { DefaultClaim(); })) DefaultClaim();
}

void LevelController::DefaultClaim() {
  uiController->ToggleClaimPanel(false);
  TaskService->Add(GameRoot::Instance, 0.5f, [this] {
    GameController* gc = GameController::Instance;
    const int reward = LevelReward();
    Payout(SaturatingAdd(reward, gc->CalculateCafeBonus(reward)), SaturatingAdd(gc->claimMultiplier, 1), 0.9f);
  });
}

void LevelController::MultipliedClaim() {
  uiController->ToggleClaimPanel(false);
  TaskService->Add(GameRoot::Instance, 0.5f, [this] {
    GameController* gc = GameController::Instance;
    const int reward = LevelReward();
    Payout(SaturatingMultiply(gc->claimMultiplier, SaturatingAdd(reward, gc->CalculateCafeBonus(reward))),
           SaturatingAdd(gc->claimMultiplier, -1), 1.0f);
  });
}

void LevelController::Payout(int paid, int nextMultiplier, float cashVolume) {
  GameController* gc = GameController::Instance;
  gc->coins = SaturatingAdd(gc->coins, paid);
  gc->SetClaimMultiplier(nextMultiplier);
  Vibrate(500);
  for (int kind : fruitIndexes)
    if (kind >= 0 && static_cast<std::size_t>(kind) < gc->peeledFruitCounts.size())
      gc->peeledFruitCounts[static_cast<std::size_t>(kind)] =
          SaturatingAdd(gc->peeledFruitCounts[static_cast<std::size_t>(kind)], 1);
  fruitIndexes.clear();
  gc->ExitBlendState(paid);
  uiController->ActivateShopUI();
  if (cameraController) cameraController->CameraUp();
  PlaySound(cashClaim, cashVolume);
}

void LevelController::PlayCashSound() { PlaySound(cashClaim, 0.9f); }

}  // namespace Tarnwick::Views
