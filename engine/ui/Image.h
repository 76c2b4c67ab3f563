// A picture on the interface: a sprite by name, tinted by a colour, drawn whole, sliced (its border kept
// unstretched, for panels and pills) or filled in part (fillAmount: horizontal and vertical bars, radial
// timers), and optionally catching pointer raycasts.
#pragma once

#include <glm/vec4.hpp>
#include <string>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Rect.h"

namespace eng::ui {

class Painter;
class SpriteLibrary;

enum class ImageType { Simple, Sliced };
// How fillAmount shows: not at all (the whole image), as a bar growing from the fill origin, or as a wedge
// turning from the origin's side of the centre.
enum class FillMethod { None, Horizontal, Vertical, Radial360 };
enum class FillOrigin { Left, Right, Bottom, Top };

class Image : public Behaviour, public HitTarget {
 public:
  Image() = default;
  explicit Image(std::string sprite) : sprite_(std::move(sprite)) {}

  const std::string& sprite() const { return sprite_; }
  void setSprite(std::string sprite) { sprite_ = std::move(sprite); }

  glm::vec4 color() const { return color_; }
  void setColor(glm::vec4 color) { color_ = color; }
  // A second colour laid over the first by whoever shows a state (a pressed button), so the image's own
  // colour stays what the game set.
  glm::vec4 tint() const { return tint_; }
  void setTint(glm::vec4 tint) { tint_ = tint; }

  // The shown part, 0 (nothing) to 1 (all); values outside are clamped and NaN reads as 0. Only images
  // with a fill method show part of themselves.
  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float amount);
  FillMethod fillMethod() const { return fillMethod_; }
  FillOrigin fillOrigin() const { return fillOrigin_; }
  bool fillClockwise() const { return fillClockwise_; }
  Image& setFill(FillMethod method, FillOrigin origin, bool clockwise = true) {
    fillMethod_ = method, fillOrigin_ = origin, fillClockwise_ = clockwise;
    return *this;
  }

  ImageType type() const { return type_; }
  Image& setType(ImageType type) {
    type_ = type;
    return *this;
  }
  // Sliced images: how many times smaller than the sprite's own the border is drawn (2 halves the corners).
  float pixelsPerUnitMultiplier() const { return pixelsPerUnitMultiplier_; }
  Image& setPixelsPerUnitMultiplier(float m) {
    pixelsPerUnitMultiplier_ = m > 0.0f ? m : 1.0f;
    return *this;
  }
  // Simple images: keep the sprite's proportions inside the rectangle, centred.
  bool preserveAspect() const { return preserveAspect_; }
  Image& setPreserveAspect(bool keep) {
    preserveAspect_ = keep;
    return *this;
  }

  bool raycastTarget() const { return raycastTarget_; }
  void setRaycastTarget(bool target) { raycastTarget_ = target; }

  // Draws into `rect` (layout space pixels) with a reference unit of `scale` pixels.
  void draw(Painter& painter, SpriteLibrary& sprites, const Rect& rect, float scale) const;

  bool hitTest(glm::vec2 screenPoint) const override;
  int hitOrder() const override;
  // The nearest button on this object or above it: a tap on a button's picture presses the button.
  PointerHandler* pointerHandler() override;

  void onEnable() override { registration_.join(*this); }
  void onDisable() override { registration_.leave(*this); }

 private:
  std::string sprite_;
  glm::vec4 color_{1.0f};
  glm::vec4 tint_{1.0f};
  float fillAmount_ = 1.0f;
  FillMethod fillMethod_ = FillMethod::None;
  FillOrigin fillOrigin_ = FillOrigin::Left;
  bool fillClockwise_ = true;
  ImageType type_ = ImageType::Simple;
  float pixelsPerUnitMultiplier_ = 1.0f;
  bool preserveAspect_ = false;
  bool raycastTarget_ = true;
  HitTargetRegistration registration_;
};

}  // namespace eng::ui
