#include "engine/ui/Button.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {

void Button::awake() {
  if (!target_) target_ = object().getBehaviour<Image>();
  awake_ = true;
  showState();
}

void Button::setInteractable(bool interactable) {
  interactable_ = interactable;
  if (!interactable_) pressed_ = false;
  showState();
}

void Button::showState() {
  if (!awake_) return;  // not on an object yet; awake shows the state
  const glm::vec4 tint = !interactable_ ? disabledTint_ : pressed_ ? pressedTint_ : glm::vec4(1.0f);
  if (target_) target_->setTint(tint);
  if (auto* rt = object().getBehaviour<RectTransform>()) rt->setVisualScale(pressed_ ? pressedScale_ : 1.0f);
}

void Button::click() {
  if (interactable_ && isActiveAndEnabled() && onClick_) onClick_();
}

Button* Button::handlerFor(SceneObject& object) {
  for (SceneObject* o = &object; o; o = o->parent())
    if (auto* b = o->getBehaviour<Button>(); b && b->enabled()) return b;
  return nullptr;
}

bool Button::hitTest(glm::vec2 screenPoint) const {
  if (!object().activeInHierarchy() || !enabled()) return false;
  const auto* rt = object().getBehaviour<RectTransform>();
  return rt && rt->containsScreenPoint(screenPoint);
}

int Button::hitOrder() const {
  const auto* rt = object().getBehaviour<RectTransform>();
  return rt ? rt->drawOrder() : 0;
}

void Button::onPointerDown() {
  if (!interactable_) return;
  pressed_ = true;
  showState();
}

void Button::onPointerUp(bool inside) {
  const bool wasPressed = pressed_;
  pressed_ = false;
  showState();
  if (wasPressed && inside) click();
}

void Button::onEnable() { registration_.join(*this); }

void Button::onDisable() {
  registration_.leave(*this);
  pressed_ = false;
  showState();
}

}  // namespace eng::ui
