// The start-up scene's one job: three seconds after it starts, load the game scene (build index 1).
#pragma once

#include "engine/core/Behaviour.h"

namespace Tarnwick {

class SceneLoader : public eng::Behaviour {
 public:
  static constexpr int kGameSceneIndex = 1;
  static constexpr float kDelaySeconds = 3.0f;

  SceneLoader();

  // Schedules LoadScene by name, in scaled game time.
  void start() override;
  // Replaces the current scene with the game scene.
  void LoadScene();
};

}  // namespace Tarnwick
