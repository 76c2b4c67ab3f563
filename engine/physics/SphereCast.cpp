#include "engine/physics/SphereCast.h"

#include <btBulletCollisionCommon.h>

#include <glm/geometric.hpp>

#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsBody.h"

namespace eng {

namespace {

const PhysicsBody* bodyOf(const btCollisionObject* object) {
  return object ? static_cast<const PhysicsBody*>(object->getUserPointer()) : nullptr;
}

struct SphereCastFilter final : btCollisionWorld::ClosestConvexResultCallback {
  SphereCastFilter(const btVector3& from, const btVector3& to, std::uint32_t mask, bool triggers)
      : ClosestConvexResultCallback(from, to), layerMask(mask), includeTriggers(triggers) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const PhysicsBody* body = bodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!body || !body->hasShape()) return false;
    if (body->isTrigger() && !includeTriggers) return false;
    return ((layerMask >> static_cast<unsigned>(body->layer())) & 1u) != 0;
  }

  std::uint32_t layerMask;
  bool includeTriggers;
};

}  // namespace

bool sweepSphere(const btCollisionWorld& world, glm::vec3 origin, float radius, glm::vec3 direction, float maxDistance,
                 std::uint32_t layerMask, bool includeTriggers, RaycastHit& hit) {
  const btVector3 from = bullet::toBt(origin);
  const btVector3 to = bullet::toBt(origin + direction * maxDistance);
  btSphereShape sphere(radius);
  btTransform start(btQuaternion::getIdentity(), from);
  btTransform end(btQuaternion::getIdentity(), to);
  SphereCastFilter result(from, to, layerMask, includeTriggers);
  world.convexSweepTest(&sphere, start, end, result);
  if (!result.hasHit()) return false;
  const PhysicsBody* body = bodyOf(result.m_hitCollisionObject);
  if (!body || !body->collider()) return false;
  hit.collider = body->collider();
  hit.point = bullet::toGlm(result.m_hitPointWorld);
  const glm::vec3 normal = bullet::toGlm(result.m_hitNormalWorld);
  const float length = glm::length(normal);
  hit.normal = length > 0.0f ? normal / length : -direction;
  hit.distance = result.m_closestHitFraction * maxDistance;
  return true;
}

}  // namespace eng
