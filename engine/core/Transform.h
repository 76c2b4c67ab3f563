// Position, rotation and scale of a scene object relative to its parent.
#pragma once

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
  void setLocalPosition(glm::vec3 p) { localPosition_ = p; }
  glm::quat localRotation() const { return localRotation_; }
  void setLocalRotation(glm::quat q) { localRotation_ = glm::normalize(q); }
  glm::vec3 localScale() const { return localScale_; }
  void setLocalScale(glm::vec3 s) { localScale_ = s; }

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
  glm::vec3 transformPoint(glm::vec3 local) const { return glm::vec3(localToWorld() * glm::vec4(local, 1.0f)); }

  static glm::quat eulerToQuat(glm::vec3 degrees);
  static glm::vec3 quatToEuler(glm::quat q);

 private:
  SceneObject& owner_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
};

}  // namespace eng
