// The scene's particle effects: the spark and juice spray of a cut (in the
// fruit's colour, kept going while cuts keep coming), the frenzy effect, the
// juice in the blender and the coin burst of a reward.
#pragma once

#include <glm/vec4.hpp>

#include "engine/inject/View.h"

namespace eng {
class ParticleSystem;
}

namespace Tarnwick::Views {

class ParticleController : public eng::inject::View {
 public:
  eng::ParticleSystem* spark = nullptr;
  eng::ParticleSystem* water = nullptr;
  eng::ParticleSystem* blendWater = nullptr;
  eng::ParticleSystem* fever = nullptr;
  eng::ParticleSystem* coinSystem = nullptr;
  float timerSet = 0.3f;  // seconds the cut effect keeps emitting after the latest cut
  float timer = 0.0f;
  bool playing = false;

  void Play();
  void ToggleFever(bool isActive);
  void SetSparkSpeed(float speed);
  void SetBlendWaterColor(glm::vec4 col1, glm::vec4 col2);
  void ToggleBlendWater(bool isActive);
  void SetCoinEmitCount(int coinCount);

  void start() override;
  void update() override;
};

}  // namespace Tarnwick::Views
