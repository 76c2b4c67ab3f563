// Sloshes a liquid: movement and turning of its object feed a decaying
// wobble that the liquid's material reads as "_WobbleX" and "_WobbleZ".
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"

namespace eng {
class MeshRenderer;
}

namespace Tarnwick::Behaviours {

class Wobble : public eng::Behaviour {
 public:
  eng::MeshRenderer* rend = nullptr;
  glm::vec3 lastPos{0.0f};
  glm::vec3 velocity{0.0f};
  glm::vec3 lastRot{0.0f};
  glm::vec3 angularVelocity{0.0f};
  float MaxWobble = 0.03f;
  float WobbleSpeed = 1.0f;
  float Recovery = 1.0f;
  float wobbleAmountX = 0.0f;
  float wobbleAmountZ = 0.0f;
  float wobbleAmountToAddX = 0.0f;
  float wobbleAmountToAddZ = 0.0f;
  float pulse = 0.0f;
  float time = 0.5f;

  void start() override;
  void update() override;
};

}  // namespace Tarnwick::Behaviours
