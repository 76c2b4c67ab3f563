#include "game/gameplay/CameraDownBehaviour.h"

#include "game/game_flow/GameController.h"

namespace Tarnwick::Behaviours {

void CameraDownBehaviour::onStateExit(eng::Animator& /*animator*/, const eng::StateInfo& /*state*/) {
  if (Views::GameController::Instance) Views::GameController::Instance->EnterBlendState();
}

}  // namespace Tarnwick::Behaviours
