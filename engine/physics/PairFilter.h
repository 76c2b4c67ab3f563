// Decides which pairs of bodies Bullet's broad phase hands on to the narrow phase. Bullet's own
// groups drop every kinematic-kinematic and static-kinematic pair, which would lose the triggers
// between a kinematic blade and kinematic pieces; this keeps those and drops what cannot matter.
// Internal to the physics module.
#pragma once

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include "engine/physics/LayerMatrix.h"

namespace eng {

class PhysicsBody;

// The rule itself: layers that meet, both with a shape, and either a trigger (not between two
// static bodies) or a dynamic body among them.
bool bodiesShouldPair(const PhysicsBody& a, const PhysicsBody& b, const LayerMatrix& layers);

class PairFilter final : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const LayerMatrix& layers) : layers_(layers) {}
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

 private:
  const LayerMatrix& layers_;
};

}  // namespace eng
