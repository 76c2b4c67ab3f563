/*
 * Checks lens settings as they are set, turns them and the object's transform into matrices, and
 * answers which camera is the main one. A setter given bad values logs a warning and keeps the old
 * ones, so the matrix code can rely on what is stored. Enabling a camera enters it in the scene's
 * CameraRegistry and disabling takes it out; findMain reads that registry first and walks the tree
 * only when several are on.
 */
#include "engine/scene3d/Camera.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/scene3d/CameraRegistry.h"

namespace eng {

void Camera::setFieldOfView(float degrees) {
  // Written as a negated range test so that NaN, which fails every comparison, is refused too.
  if (!(degrees > 0.0f && degrees <= 179.0f)) {
    log::warn("camera field of view {} is outside (0, 179] degrees; kept {}", degrees, fieldOfView_);
    return;
  }
  fieldOfView_ = degrees;
}

void Camera::setClipPlanes(float nearClip, float farClip) {
  if (!(nearClip > 0.0f && farClip > nearClip && std::isfinite(farClip))) {
    log::warn("camera clip planes {} to {} are not 0 < near < far; kept {} to {}", nearClip, farClip, near_, far_);
    return;
  }
  near_ = nearClip;
  far_ = farClip;
}

glm::mat4 Camera::viewMatrix() const {
  const Transform& t = transform();
  // Unscaled: a scaled camera object should not squash the picture.
  const glm::mat4 world = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  const glm::mat4 flipZ = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
  // The flip comes after the inverse, in camera space: for an unrotated object at the origin, a
  // point at (0, 0, 5) ends at (0, 0, -5).
  return flipZ * glm::inverse(world);
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
  if (!(aspect > 0.0f) || !std::isfinite(aspect)) aspect = 1.0f;
  // Half the picture's height at distance 1. Scaling this tangent, not the angle, is what holds
  // the width: with 60 degrees, framing aspect 0.5 and aspect 0.4, 0.577 grows to 0.722 (about
  // 71.6 degrees), and 0.722 * 0.4 equals 0.577 * 0.5.
  float halfHeight = std::tan(glm::radians(fieldOfView_) * 0.5f);
  // Narrower than the framing aspect: keep its width in view and let the picture grow taller.
  if (framingAspect_ > 0.0f && aspect < framingAspect_) halfHeight *= framingAspect_ / aspect;
  return glm::perspective(2.0f * std::atan(halfHeight), aspect, near_, far_);
}

void Camera::setFramingAspect(float widthOverHeight) {
  if (!(widthOverHeight >= 0.0f) || !std::isfinite(widthOverHeight)) {
    log::warn("camera: framing aspect {} ignored (must be a finite number, 0 to switch it off)", widthOverHeight);
    return;
  }
  framingAspect_ = widthOverHeight;
}

void Camera::onEnable() { scene().system<CameraRegistry>().add(*this); }

void Camera::onDisable() {
  if (auto* registry = scene().findSystem<CameraRegistry>()) registry->remove(*this);
}

namespace {
// Depth first, parents before children. An inactive object closes off its whole branch, and once
// `tagged` is set the calls still to come return at once.
void collectCameras(const SceneObject& obj, Camera*& tagged, Camera*& first) {
  if (!obj.activeInHierarchy() || tagged) return;
  for (const auto& b : obj.behaviours()) {
    auto* camera = dynamic_cast<Camera*>(b.get());
    if (!camera || !camera->isActiveAndEnabled()) continue;
    if (!first) first = camera;
    if (obj.compareTag("MainCamera")) {
      tagged = camera;
      return;
    }
  }
  for (const auto& c : obj.children()) collectCameras(*c, tagged, first);
}
}  // namespace

Camera* Camera::findMain(Scene& scene) {
  // Called by several behaviours every frame; with one camera on, the answer needs no search.
  const CameraRegistry* registry = scene.findSystem<CameraRegistry>();
  if (!registry || registry->items().empty()) return nullptr;
  if (registry->items().size() == 1) return registry->items().front();
  Camera* tagged = nullptr;
  Camera* first = nullptr;
  for (const auto& root : scene.roots()) collectCameras(*root, tagged, first);
  return tagged ? tagged : first;
}

}  // namespace eng
