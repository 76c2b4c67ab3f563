// A tappable element: it clicks when the pointer goes down on it and comes up on it again, and only while
// interactable. While held it looks pressed (its picture darker, the element a little smaller); when not
// interactable it looks faded and only blocks the tap.
#pragma once

#include <functional>
#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "engine/ui/EventSystem.h"

namespace eng::ui {

class Image;

class Button : public Behaviour, public HitTarget, public PointerHandler {
 public:
  Button() = default;
  explicit Button(std::function<void()> onClick) : onClick_(std::move(onClick)) {}

  void setOnClick(std::function<void()> onClick) { onClick_ = std::move(onClick); }
  bool interactable() const { return interactable_; }
  void setInteractable(bool interactable);
  bool isPressed() const { return pressed_; }

  // The picture that shows the press; by default the image on the button's own object.
  void setTargetImage(Image* image) { target_ = image; }
  void setPressedLook(glm::vec4 tint, float scale) { pressedTint_ = tint, pressedScale_ = scale; }

  // What a tap does, for code that presses the button itself: the click, if the button is active and interactable.
  void click();

  // The nearest enabled button on this object or one above it.
  static Button* handlerFor(SceneObject& object);

  bool hitTest(glm::vec2 screenPoint) const override;
  int hitOrder() const override;
  PointerHandler* pointerHandler() override { return this; }
  void onPointerDown() override;
  void onPointerUp(bool inside) override;

  void awake() override;
  void onEnable() override;
  void onDisable() override;

 private:
  void showState();

  std::function<void()> onClick_;
  Image* target_ = nullptr;
  bool interactable_ = true;
  bool pressed_ = false;
  bool awake_ = false;
  glm::vec4 pressedTint_{0.8f, 0.8f, 0.8f, 1.0f};
  glm::vec4 disabledTint_{0.75f, 0.75f, 0.75f, 0.55f};
  float pressedScale_ = 0.94f;
  HitTargetRegistration registration_;
};

}  // namespace eng::ui
