// A collider gives its object a shape in the scene's physics world. Without a RigidBody on the
// same object it is static: it does not move by itself but follows its transform when code moves it.
// A trigger reports overlaps (onTriggerEnter) and pushes nothing. Disabled, it is not in the world.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>

#include "engine/core/Behaviour.h"

class btCollisionShape;

namespace eng {

class PhysicsBody;
class PhysicsWorld;
class RigidBody;

class Collider : public Behaviour {
 public:
  // The middle of the shape in the object's local space; scaled by the object's world scale.
  glm::vec3 center() const { return center_; }
  void setCenter(glm::vec3 center) { center_ = center; }
  bool isTrigger() const { return trigger_; }
  void setTrigger(bool trigger) { trigger_ = trigger; }
  // The enabled RigidBody on this object, or null for a static collider.
  RigidBody* attachedRigidBody() const;

  // The world builds the shape again when this changes (a new size, say).
  std::uint32_t shapeRevision() const { return shapeRevision_; }
  // A new shape of this collider's size times `worldScale` (already made positive).
  virtual std::unique_ptr<btCollisionShape> makeShape(glm::vec3 worldScale) const = 0;

  void onEnable() final;
  void onDisable() final;

 protected:
  void shapeChanged() { ++shapeRevision_; }

 private:
  friend class PhysicsWorld;
  friend class PhysicsBody;

  glm::vec3 center_{0.0f};
  bool trigger_ = false;
  std::uint32_t shapeRevision_ = 0;
  PhysicsWorld* world_ = nullptr;  // set while registered
  PhysicsBody* body_ = nullptr;    // the world's record of this object, while registered
};

}  // namespace eng
