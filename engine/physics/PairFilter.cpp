#include "engine/physics/PairFilter.h"

#include <btBulletCollisionCommon.h>

#include "engine/physics/PhysicsBody.h"

namespace eng {

bool bodiesShouldPair(const PhysicsBody& a, const PhysicsBody& b, const LayerMatrix& layers) {
  if (!a.hasShape() || !b.hasShape()) return false;
  if (!layers.collide(a.layer(), b.layer())) return false;
  const bool anyDynamic = a.kind() == BodyKind::Dynamic || b.kind() == BodyKind::Dynamic;
  if (a.isTrigger() || b.isTrigger()) return a.kind() != BodyKind::Static || b.kind() != BodyKind::Static;
  return anyDynamic;
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
  const auto* object0 = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
  const auto* object1 = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
  const auto* body0 = object0 ? static_cast<const PhysicsBody*>(object0->getUserPointer()) : nullptr;
  const auto* body1 = object1 ? static_cast<const PhysicsBody*>(object1->getUserPointer()) : nullptr;
  if (body0 && body1) return bodiesShouldPair(*body0, *body1, layers_);
  // Anything that is not ours keeps Bullet's usual rule.
  return (proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) != 0 &&
         (proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) != 0;
}

}  // namespace eng
