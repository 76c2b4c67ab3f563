#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace eng {

namespace {

// Thinner than this and Bullet's box maths stops being reliable.
constexpr float kThinnest = 1e-4f;
// Bullet's default margin of 0.04 would round small boxes (a 5 cm piece) into blobs.
constexpr float kMaxMargin = 0.04f;

float usableEdge(float edge) { return std::isfinite(edge) ? std::max(std::abs(edge), kThinnest) : 1.0f; }

}  // namespace

void BoxCollider::setSize(glm::vec3 size) {
  const bool bad = !(size.x > 0.0f && size.y > 0.0f && size.z > 0.0f) || !std::isfinite(size.x + size.y + size.z);
  if (bad)
    log::warn("box collider on '{}': size ({}, {}, {}) is not positive; using ({}, {}, {})", object().name(), size.x,
              size.y, size.z, usableEdge(size.x), usableEdge(size.y), usableEdge(size.z));
  size_ = {usableEdge(size.x), usableEdge(size.y), usableEdge(size.z)};
  shapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::makeShape(glm::vec3 worldScale) const {
  const glm::vec3 half = glm::max(size_ * worldScale, glm::vec3(kThinnest)) * 0.5f;
  auto box = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
  // setMargin keeps the outer size: the margin is taken from inside the box.
  box->setMargin(std::min(kMaxMargin, 0.2f * std::min({half.x, half.y, half.z})));
  return box;
}

}  // namespace eng
