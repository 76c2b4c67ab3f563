#include "engine/physics/RigidBody.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

namespace {
constexpr float kLightest = 1e-4f;
}

void RigidBody::setMass(float mass) {
  if (!(mass > 0.0f) || !std::isfinite(mass)) {
    log::warn("rigid body on '{}': mass {} is not positive; using {}", object().name(), mass, kLightest);
    mass = kLightest;
  }
  mass_ = mass;
}

glm::vec3 RigidBody::velocity() const {
  if (!velocityPending_ && body_ && body_->rigidBody() == this && body_->isLiveDynamic())
    return body_->linearVelocity();
  return velocity_;
}

void RigidBody::setVelocity(glm::vec3 velocity) {
  velocity_ = velocity;
  velocityPending_ = true;
}

glm::vec3 RigidBody::angularVelocity() const {
  if (!angularVelocityPending_ && body_ && body_->rigidBody() == this && body_->isLiveDynamic())
    return body_->angularVelocity();
  return angularVelocity_;
}

void RigidBody::setAngularVelocity(glm::vec3 velocity) {
  angularVelocity_ = velocity;
  angularVelocityPending_ = true;
}

void RigidBody::addImpulse(glm::vec3 impulse) {
  if (kinematic_) return;
  pendingImpulse_ += impulse;
}

void RigidBody::onEnable() { scene().system<PhysicsWorld>().attach(*this); }

void RigidBody::onDisable() {
  if (world_) world_->detach(*this);
}

}  // namespace eng
