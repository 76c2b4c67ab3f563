// Hands the pairs that began touching in a fixed step to the behaviours of both objects, after
// Bullet is done with the step. Everything is held by reference that goes null with its target,
// so a callback may destroy, disable, re-layer or wake anything, the other party included.
// Internal to the physics module.
#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

namespace eng {

struct ContactBegin;
class SceneObject;

struct ContactEvent {
  Ref<Collider> colliderA, colliderB;
  Ref<SceneObject> objectA, objectB;
  bool trigger = false;
  glm::vec3 point{0.0f};
  glm::vec3 normalOnB{0.0f};  // from b towards a
  glm::vec3 velocityA{0.0f}, velocityB{0.0f};
};

// Captures what the callbacks need while the bodies are certainly alive.
ContactEvent makeContactEvent(const ContactBegin& begin);
// In order; a side is skipped once either collider is gone or no longer active and enabled.
void deliverContacts(const std::vector<ContactEvent>& events);

}  // namespace eng
