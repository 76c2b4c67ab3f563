// The sweeps behind PhysicsWorld::sphereCast (filtered by layer mask and trigger flag) and sphereCastAmong.
// Internal to the physics module.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <span>

#include "engine/physics/Collision.h"

class btCollisionObject;
class btCollisionWorld;

namespace eng {

// `direction` must be unit length, `radius` and `maxDistance` positive and finite.
bool sweepSphere(const btCollisionWorld& world, glm::vec3 origin, float radius, glm::vec3 direction, float maxDistance,
                 std::uint32_t layerMask, bool includeTriggers, RaycastHit& hit);

// The same sweep against the given objects alone, as they stand; the nearest hit, the earlier object
// on a tie.
bool sweepSphereAmong(std::span<btCollisionObject* const> objects, glm::vec3 origin, float radius, glm::vec3 direction,
                      float maxDistance, RaycastHit& hit);

}  // namespace eng
