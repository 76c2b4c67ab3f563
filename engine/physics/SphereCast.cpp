#include "engine/physics/SphereCast.h"

#include <LinearMath/btAabbUtil2.h>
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

// What the result callback found, in our terms.
bool report(const btCollisionWorld::ClosestConvexResultCallback& result, glm::vec3 direction, float maxDistance,
            RaycastHit& hit) {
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
  return report(result, direction, maxDistance, hit);
}

bool sweepSphereAmong(std::span<btCollisionObject* const> objects, glm::vec3 origin, float radius, glm::vec3 direction,
                      float maxDistance, RaycastHit& hit) {
  const btVector3 from = bullet::toBt(origin);
  const btVector3 to = bullet::toBt(origin + direction * maxDistance);
  btSphereShape sphere(radius);
  const btTransform start(btQuaternion::getIdentity(), from);
  const btTransform end(btQuaternion::getIdentity(), to);
  btCollisionWorld::ClosestConvexResultCallback result(from, to);
  const btVector3 grow(radius, radius, radius);
  for (btCollisionObject* object : objects) {
    const btCollisionShape* shape = object->getCollisionShape();
    const btTransform& pose = object->getWorldTransform();
    // The broad test first: the sphere's path against the box around the shape, grown by the radius.
    btVector3 low, high, normal;
    shape->getAabb(pose, low, high);
    btScalar along = 1.0f;
    if (!btRayAabb(from, to, low - grow, high + grow, along, normal)) continue;
    btCollisionWorld::objectQuerySingle(&sphere, start, end, object, shape, pose, result,
                                        0.0f);  // as the world's sweep
  }
  return report(result, direction, maxDistance, hit);
}

}  // namespace eng
