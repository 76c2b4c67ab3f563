// What a behaviour is told when its object's collider starts touching a solid one, and what a
// sphere cast reports for the collider it hit.
#pragma once

#include <glm/vec3.hpp>

namespace eng {

class Collider;
class SceneObject;

struct Collision {
  Collider* collider = nullptr;       // the other collider
  SceneObject* gameObject = nullptr;  // the other collider's object
  glm::vec3 point{0.0f};              // where the two touch, in world space
  glm::vec3 normal{0.0f};             // from the other collider towards this one
  glm::vec3 relativeVelocity{0.0f};   // the other's velocity minus this one's, just before they met
};

struct RaycastHit {
  Collider* collider = nullptr;
  glm::vec3 point{0.0f};   // on the surface of the collider hit
  glm::vec3 normal{0.0f};  // of that surface, facing the cast
  float distance = 0.0f;   // how far the sphere's centre travelled before the hit
};

}  // namespace eng
