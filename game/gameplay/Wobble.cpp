#include "game/gameplay/Wobble.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Material.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/scene3d/MeshRenderer.h"

namespace Tarnwick::Behaviours {

void Wobble::start() { rend = object().getBehaviour<eng::MeshRenderer>(); }

void Wobble::update() {
  const float dt = Behaviour::time().deltaTime();
  time += dt;
  const float recover = std::min(1.0f, dt * Recovery);
  wobbleAmountToAddX += (0.0f - wobbleAmountToAddX) * recover;
  wobbleAmountToAddZ += (0.0f - wobbleAmountToAddZ) * recover;
  pulse = 2.0f * std::numbers::pi_v<float> * WobbleSpeed;
  wobbleAmountX = wobbleAmountToAddX * std::sin(pulse * time);
  wobbleAmountZ = wobbleAmountToAddZ * std::sin(pulse * time);
  if (rend && rend->material()) {
    rend->material()->setFloat("_WobbleX", wobbleAmountX);
    rend->material()->setFloat("_WobbleZ", wobbleAmountZ);
  }
  const glm::vec3 position = transform().position();
  const glm::vec3 euler = eng::Transform::quatToEuler(transform().rotation());
  // A paused frame moves nothing; dividing by its zero delta would poison the wobble with infinities.
  velocity = dt > 0.0f ? (lastPos - position) / dt : glm::vec3(0.0f);
  angularVelocity = euler - lastRot;
  wobbleAmountToAddX += std::clamp((velocity.x + angularVelocity.z * 0.2f) * MaxWobble, -MaxWobble, MaxWobble);
  wobbleAmountToAddZ += std::clamp(MaxWobble * (velocity.z + angularVelocity.x * 0.2f), -MaxWobble, MaxWobble);
  lastPos = position;
  lastRot = euler;
}

}  // namespace Tarnwick::Behaviours
