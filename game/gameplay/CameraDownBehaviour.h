// Sits on the camera's move-down state: when the move is over, the level end begins.
#pragma once

#include "engine/anim/AnimatorController.h"

namespace Tarnwick::Behaviours {

class CameraDownBehaviour : public eng::StateMachineBehaviour {
 public:
  void onStateExit(eng::Animator& animator, const eng::StateInfo& state) override;
};

}  // namespace Tarnwick::Behaviours
