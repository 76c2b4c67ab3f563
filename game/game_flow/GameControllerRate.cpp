// The rating prompt: the game's own five-star panel, shown at most when the rate-prompt library allows
// it; every rating is reported, four or five stars hand the player to the store page.
#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/core/GameRoot.h"
#include "game/game_flow/GameController.h"
#include "game/services/ServiceBackends.h"
#include "game/services/TaskService.h"
#include "game/services/firebase/IFirebaseService.h"
#include "sdk/rate/RatePrompt.h"

namespace Tarnwick::Views {

void GameController::ShowRatePopup() {
  auto prompt = Services::RatePromptBackend(GameRoot::Instance);
  if (_isRated || !prompt->checkConditions()) return;
  prompt->recordShown();
  if (_customRatePanel) _customRatePanel->setActive(true);
  UpdateRateStates(0);
}

void GameController::UpdateRateStates(int enableIndex) {
  for (std::size_t i = 0; i < _ratedStars.size(); ++i)
    if (_ratedStars[i]) _ratedStars[i]->object().setActive(static_cast<int>(i) < enableIndex);
}

void GameController::SendCustomRate(int rate) {
  if (_isRated) return;
  const int stars = std::clamp(rate, 1, 5);
  if (FirebaseService) FirebaseService->LogEvent("game_rate", {Services::Firebase::Parameter{"score", stars}});
  _isRated = true;
  auto prompt = Services::RatePromptBackend(GameRoot::Instance);
  prompt->recordRated();
  UpdateRateStates(stars);
  // Hosted on this controller: it ends with it.
  TaskService->Add(this, 1.0f, [this, rate, prompt] {
    if (rate >= 4) prompt->openStorePage();
    if (_customRatePanel) _customRatePanel->setActive(false);
  });
}

void GameController::CancelRate() {
  if (_customRatePanel) _customRatePanel->setActive(false);
  gameState = GameState::Peeling;
}

}  // namespace Tarnwick::Views
