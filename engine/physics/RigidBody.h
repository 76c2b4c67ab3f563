// Puts its object under the physics world's control. Dynamic bodies fall, bounce and are pushed,
// and their pose is written back to the object's transform after every fixed step; kinematic
// bodies are moved only by code, through the transform, and push dynamic ones out of their way.
// The shape comes from the collider on the same object (a body without one still falls).
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"

namespace eng {

class PhysicsBody;
class PhysicsWorld;

class RigidBody final : public Behaviour {
 public:
  bool isKinematic() const { return kinematic_; }
  // Takes effect at the next fixed step; a body made dynamic keeps the velocity last set on it.
  void setKinematic(bool kinematic) { kinematic_ = kinematic; }
  float mass() const { return mass_; }
  // Kilograms; values that are not positive are replaced by a tiny mass.
  void setMass(float mass);
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool use) { useGravity_ = use; }

  // World-space metres per second. Setting takes effect at the next fixed step.
  glm::vec3 velocity() const;
  void setVelocity(glm::vec3 velocity);
  // World-space radians per second about each axis.
  glm::vec3 angularVelocity() const;
  void setAngularVelocity(glm::vec3 velocity);
  // A kick at the centre of mass (kilogram metres per second), applied at the next fixed step.
  // Kinematic bodies ignore it.
  void addImpulse(glm::vec3 impulse);

  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld;
  friend class PhysicsBody;

  bool kinematic_ = false;
  float mass_ = 1.0f;
  bool useGravity_ = true;
  glm::vec3 velocity_{0.0f};
  glm::vec3 angularVelocity_{0.0f};
  bool velocityPending_ = false;
  bool angularVelocityPending_ = false;
  glm::vec3 pendingImpulse_{0.0f};
  PhysicsWorld* world_ = nullptr;  // set while registered
  PhysicsBody* body_ = nullptr;    // set while the world has a body for this object
};

}  // namespace eng
