// Shakes its object by a decaying "trauma" fed with smooth noise; deaths,
// frenzies and blends add trauma, and the shake fades out on its own.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"

namespace Tarnwick::Behaviours {

class CameraShake : public eng::Behaviour {
 public:
  float _frequency = 25.0f;   // noise samples per second of game time
  float _traumaPower = 2.0f;  // exponent applied to trauma
  float _seed = 0.0f;         // noise row offset, drawn when the object wakes
  glm::vec3 _maximumTranslationShake{0.0f};
  glm::vec3 _maximumAngularShake{0.0f};        // designer value; the shake only translates
  eng::Transform* _cameraTransform = nullptr;  // designer reference; the shake moves its own object
  float _trauma = 0.0f;
  glm::vec3 originalPosition{0.0f};
  float _recoverySpeed = 1.5f;

  // Adds trauma (capped at 1), sets how fast it fades, and takes the current position as the rest position.
  void InduceStress(float stress, float recoverySpeed);

  void awake() override;
  void update() override;
};

}  // namespace Tarnwick::Behaviours
