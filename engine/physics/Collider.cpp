#include "engine/physics/Collider.h"

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace eng {

RigidBody* Collider::attachedRigidBody() const {
  RigidBody* rb = object().getBehaviour<RigidBody>();
  return rb && rb->isActiveAndEnabled() ? rb : nullptr;
}

void Collider::onEnable() { scene().system<PhysicsWorld>().attach(*this); }

void Collider::onDisable() {
  if (world_) world_->detach(*this);
}

}  // namespace eng
