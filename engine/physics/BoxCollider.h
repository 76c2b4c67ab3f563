// An axis-aligned box in its object's local space: the collider most things in the game use.
#pragma once

#include "engine/physics/Collider.h"

namespace eng {

class BoxCollider : public Collider {
 public:
  // Full edge lengths before the object's scale; non-positive edges are treated as very thin.
  glm::vec3 size() const { return size_; }
  void setSize(glm::vec3 size);

  std::unique_ptr<btCollisionShape> makeShape(glm::vec3 worldScale) const override;

 private:
  glm::vec3 size_{1.0f};
};

}  // namespace eng
