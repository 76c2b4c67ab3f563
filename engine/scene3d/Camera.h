// A perspective camera at its object's transform, looking down its forward axis (+Z): the lens
// settings and clear colour a front end needs, plus the matrices derived from them. No GL here.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"

namespace eng {

class Scene;

class Camera : public Behaviour {
 public:
  // Vertical field of view in degrees, kept within (0, 179]; bad values are logged and ignored.
  float fieldOfView() const { return fieldOfView_; }
  void setFieldOfView(float degrees);
  // Screens narrower than this width/height ratio keep the width the field of view shows at it and
  // see more above and below instead of losing the sides (a portrait game on a taller phone).
  // 0, the default: the vertical field of view holds on every screen.
  float framingAspect() const { return framingAspect_; }
  void setFramingAspect(float widthOverHeight);
  float nearClip() const { return near_; }
  float farClip() const { return far_; }
  // Both planes at once so they can be checked together: 0 < near < far.
  void setClipPlanes(float nearClip, float farClip);
  glm::vec4 clearColor() const { return clearColor_; }
  void setClearColor(glm::vec4 color) { clearColor_ = color; }
  // Drawn in ascending order when several cameras are on; the lowest clears the screen.
  int depth() const { return depth_; }
  void setDepth(int depth) { depth_ = depth; }

  // World to camera: the inverse of the object's (unscaled) transform with Z flipped, so the camera
  // looks down -Z as GL expects while the object looks down its own +Z and its right() stays on the
  // right of the picture. The flip is a mirror: front faces come out clockwise on screen (GL_CW).
  glm::mat4 viewMatrix() const;
  glm::mat4 projectionMatrix(float aspect) const;

  // The enabled camera on an active object tagged "MainCamera", else the first enabled one (in the
  // order of the tree); null if none.
  static Camera* findMain(Scene& scene);

  void onEnable() override;
  void onDisable() override;

 private:
  float fieldOfView_ = 60.0f;
  float framingAspect_ = 0.0f;
  float near_ = 0.3f;
  float far_ = 1000.0f;
  glm::vec4 clearColor_{0.19f, 0.3f, 0.47f, 1.0f};
  int depth_ = 0;
};

}  // namespace eng
