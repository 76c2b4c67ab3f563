// The end of a level on the game controller's side: the blend panel opens
// and hands over to the blend, and after the claim the level is counted,
// saved and the next one laid out. Also the café bonus and multiplier bounds.
#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "game/core/Saturating.h"
#include "game/game_flow/GameController.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/ParticleController.h"
#include "game/shop/EnvironmentController.h"
#include "game/ui/UIController.h"

namespace Tarnwick::Views {

void GameController::EnterBlendState() {
  AttemptToShowInterstitial();
  auto sequence = eng::tween::sequence(*this);
  eng::Transform* panel = blendPanel;
  sequence.appendCallback([panel] {
    if (!panel) return;
    panel->setLocalScale(glm::vec3(0.0f));
    panel->object().setActive(true);
  });
  if (panel) sequence.append(eng::tween::scaleTo(*panel, 1.0f, 0.3f));
  sequence.onComplete([this] { startRoutine(levelController->Blend()); });
}

void GameController::ExitBlendState(int coinCount) {
  level = SaturatingAdd(level, 1);
  if (level <= 50 || (level <= 100 && level % 5 == 0)) LogFirebaseEvent("Level_" + std::to_string(level) + "_Passed");
  particleController->SetCoinEmitCount(coinCount);
  uiController->ActivatePrize(coinCount);
  invoke("UpdateCoinCount", 1.15f);
  atShopButton = true;
  SaveProgress();
  levelPassCount += 1;

  auto sequence = eng::tween::sequence(*this);
  eng::Transform* panel = blendPanel;
  if (panel) sequence.append(eng::tween::scaleTo(*panel, 0.0f, 0.3f));
  sequence.onComplete([this, panel] {
    if (panel) {
      panel->setLocalScale(glm::vec3(1.0f));
      panel->object().setActive(false);
    }
    uiController->ActivateNextLevelText(SaturatingAdd(level, 1));
    levelController->LoadLevel(false);
    if (level == 4 || level == 20) ShowRatePopup();
  });
}

int GameController::CalculateCafeBonus(int coins) const {
  return SaturatingMultiply(coins, envControl->GetCurrentCafeMultiplier()) / 100;
}

void GameController::SetClaimMultiplier(int value) { claimMultiplier = std::clamp(value, 2, 4); }

void GameController::UpdateCoinCount() {
  uiController->UpdateMoney(coins);
  uiController->PlayCoinUpdateEffect();
}

}  // namespace Tarnwick::Views
