// Position, rotation and scale of a scene object relative to its parent. The world values are cached
// and worked out again only after this transform or one above it changed, by the same operations in
// the same order as a walk to the root, so a cached value equals a fresh one bit for bit.
#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace eng {

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}

  SceneObject& object() const { return owner_; }
  Transform* parent() const;

  glm::vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(glm::vec3 p) {
    localPosition_ = p;
    invalidate();
  }
  glm::quat localRotation() const { return localRotation_; }
  void setLocalRotation(glm::quat q) {
    localRotation_ = glm::normalize(q);
    invalidate();
  }
  glm::vec3 localScale() const { return localScale_; }
  void setLocalScale(glm::vec3 s) {
    localScale_ = s;
    invalidate();
  }

  // Euler angles in degrees, applied Z, then X, then Y (the convention of most engines' editors).
  glm::vec3 localEulerAngles() const;
  void setLocalEulerAngles(glm::vec3 degrees);

  glm::vec3 position() const;
  void setPosition(glm::vec3 world);
  glm::quat rotation() const;
  void setRotation(glm::quat world);
  glm::vec3 lossyScale() const;

  // Turns by `degrees` about `axis`, given in local space (selfSpace) or world space.
  void rotate(glm::vec3 axis, float degrees, bool selfSpace = true);

  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }

  glm::mat4 localMatrix() const;
  glm::mat4 localToWorld() const;
  // The inverse of localToWorld(), kept like it: every piece a fruit drops is placed through it.
  glm::mat4 worldToLocal() const;
  glm::vec3 transformPoint(glm::vec3 local) const { return glm::vec3(localToWorld() * glm::vec4(local, 1.0f)); }

  static glm::quat eulerToQuat(glm::vec3 degrees);
  static glm::vec3 quatToEuler(glm::quat q);

  // Changes whenever the world pose may have changed (this transform's, or one above it, moved, or
  // it was given a new parent): a reader that saw the same value last time may keep what it read.
  std::uint32_t worldVersion() const { return worldVersion_; }

  // Drops the cached world values of this transform and everything under it. Called by the setters,
  // and by the scene when the object changes parent.
  void invalidate();

 private:
  // Which cached world values are up to date. A transform with none up to date has none below it
  // either (a child's value is always worked out from its parent's), so invalidation stops there.
  enum CacheBit : std::uint8_t { kMatrixBit = 1, kPositionBit = 2, kRotationBit = 4, kScaleBit = 8, kInverseBit = 16 };

  SceneObject& owner_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  mutable std::uint8_t valid_ = 0;
  std::uint32_t worldVersion_ = 0;
  mutable glm::mat4 worldMatrix_{1.0f};
  mutable glm::mat4 worldInverse_{1.0f};
  mutable glm::vec3 worldPosition_{0.0f};
  mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable glm::vec3 worldScale_{1.0f};
};

}  // namespace eng
