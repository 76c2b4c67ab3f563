#include "game/gameplay/CameraController.h"

#include "engine/anim/Animator.h"

namespace Tarnwick::Views {

void CameraController::CameraDown() { PlayMove("CameraDown"); }
void CameraController::CameraUp() { PlayMove("CameraUp"); }

void CameraController::PlayMove(const char* state) {
  if (!animator) return;
  animator->rebind();
  animator->setSpeed(cameraSpeed);
  animator->play(state, 0.0f);
}

}  // namespace Tarnwick::Views
