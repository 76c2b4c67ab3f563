// The sweep behind PhysicsWorld::sphereCast, filtered by layer mask and trigger flag.
// Internal to the physics module.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>

#include "engine/physics/Collision.h"

class btCollisionWorld;

namespace eng {

// `direction` must be unit length, `radius` and `maxDistance` positive and finite.
bool sweepSphere(const btCollisionWorld& world, glm::vec3 origin, float radius, glm::vec3 direction, float maxDistance,
                 std::uint32_t layerMask, bool includeTriggers, RaycastHit& hit);

}  // namespace eng
