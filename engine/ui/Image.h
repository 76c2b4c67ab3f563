// A picture on the UI: a sprite by name, tinted by a colour, optionally shown only in part
// (fillAmount, for progress bars and radial timers), and optionally catching pointer raycasts.
#pragma once

#include <glm/vec4.hpp>
#include <string>
#include <utility>

#include "engine/core/Behaviour.h"

namespace eng::ui {

class Image : public Behaviour {
 public:
  Image() = default;
  explicit Image(std::string sprite) : sprite_(std::move(sprite)) {}

  const std::string& sprite() const { return sprite_; }
  void setSprite(std::string sprite) { sprite_ = std::move(sprite); }

  glm::vec4 color() const { return color_; }
  void setColor(glm::vec4 color) { color_ = color; }

  // The shown part, 0 (nothing) to 1 (all); values outside are clamped and NaN reads as 0.
  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float amount);

  bool raycastTarget() const { return raycastTarget_; }
  void setRaycastTarget(bool target) { raycastTarget_ = target; }

 private:
  std::string sprite_;
  glm::vec4 color_{1.0f};
  float fillAmount_ = 1.0f;
  bool raycastTarget_ = true;
};

}  // namespace eng::ui
