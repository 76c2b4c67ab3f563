#include "game/gameplay/CameraShake.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Noise.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace Tarnwick::Behaviours {

void CameraShake::awake() { _seed = random().range(0.0f, 1.0f); }

void CameraShake::InduceStress(float stress, float recoverySpeed) {
  _trauma = std::clamp(_trauma + stress, 0.0f, 1.0f);
  _recoverySpeed = recoverySpeed;
  originalPosition = transform().position();
}

void CameraShake::update() {
  // At rest the object stays wherever the last shake frame left it.
  if (_trauma == 0.0f) return;
  const float shake = std::pow(_trauma, _traumaPower);
  const auto t = static_cast<float>(time().time() * _frequency);
  const glm::vec3 offset(_maximumTranslationShake.x * (2.0f * eng::perlinNoise(_seed, t) - 1.0f),
                         _maximumTranslationShake.y * (2.0f * eng::perlinNoise(_seed + 1.0f, t) - 1.0f),
                         _maximumTranslationShake.z * (2.0f * eng::perlinNoise(_seed + 2.0f, t) - 1.0f));
  transform().setPosition(originalPosition + offset * shake);
  _trauma = std::clamp(_trauma - _recoverySpeed * time().deltaTime(), 0.0f, 1.0f);
}

}  // namespace Tarnwick::Behaviours
