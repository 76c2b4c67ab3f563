#include "engine/core/Transform.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"

namespace eng {

Transform* Transform::parent() const {
  SceneObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

glm::quat Transform::eulerToQuat(glm::vec3 degrees) {
  const glm::vec3 r = glm::radians(degrees);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return qy * qx * qz;
}

glm::vec3 Transform::quatToEuler(glm::quat q) {
  // Inverse of eulerToQuat (Y * X * Z); angles in [0, 360).
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  float sx = -m[2][1];
  sx = sx > 1.0f ? 1.0f : (sx < -1.0f ? -1.0f : sx);
  float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  auto wrap = [](float deg) {
    deg = std::fmod(deg, 360.0f);
    return deg < 0.0f ? deg + 360.0f : deg;
  };
  return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

glm::vec3 Transform::localEulerAngles() const { return quatToEuler(localRotation_); }
void Transform::setLocalEulerAngles(glm::vec3 degrees) {
  localRotation_ = eulerToQuat(degrees);
  invalidate();
}

void Transform::invalidate() {
  if (valid_ == 0) return;
  valid_ = 0;
  ++worldVersion_;
  for (const auto& child : owner_.children()) child->transform().invalidate();
}

glm::mat4 Transform::localMatrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
  m *= glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

glm::mat4 Transform::localToWorld() const {
  if (!(valid_ & kMatrixBit)) {
    const Transform* p = parent();
    worldMatrix_ = p ? p->localToWorld() * localMatrix() : localMatrix();
    valid_ |= kMatrixBit;
  }
  return worldMatrix_;
}

glm::mat4 Transform::worldToLocal() const {
  if (!(valid_ & kInverseBit)) {
    worldInverse_ = glm::inverse(localToWorld());
    valid_ |= kInverseBit;
  }
  return worldInverse_;
}

// A root's world values are its local ones; its bits are still set when read, so that a change to it
// reaches the children that read through it.
glm::vec3 Transform::position() const {
  if (!(valid_ & kPositionBit)) {
    const Transform* p = parent();
    worldPosition_ = p ? p->transformPoint(localPosition_) : localPosition_;
    valid_ |= kPositionBit;
  }
  return worldPosition_;
}

void Transform::setPosition(glm::vec3 world) {
  const Transform* p = parent();
  localPosition_ = p ? glm::vec3(p->worldToLocal() * glm::vec4(world, 1.0f)) : world;
  invalidate();
}

glm::quat Transform::rotation() const {
  if (!(valid_ & kRotationBit)) {
    const Transform* p = parent();
    worldRotation_ = p ? p->rotation() * localRotation_ : localRotation_;
    valid_ |= kRotationBit;
  }
  return worldRotation_;
}

void Transform::setRotation(glm::quat world) {
  const Transform* p = parent();
  localRotation_ = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
  invalidate();
}

glm::vec3 Transform::lossyScale() const {
  if (!(valid_ & kScaleBit)) {
    const Transform* p = parent();
    worldScale_ = p ? p->lossyScale() * localScale_ : localScale_;
    valid_ |= kScaleBit;
  }
  return worldScale_;
}

void Transform::rotate(glm::vec3 axis, float degrees, bool selfSpace) {
  const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  if (selfSpace) {
    localRotation_ = glm::normalize(localRotation_ * turn);
    invalidate();
  } else {
    setRotation(turn * rotation());
  }
}

}  // namespace eng
