#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Input.h"

namespace eng::ui {

void EventSystem::addTarget(HitTarget* target) {
  if (target && std::find(targets_.begin(), targets_.end(), target) == targets_.end()) targets_.push_back(target);
}

void EventSystem::removeTarget(HitTarget* target) {
  if (target && pressed_ && target->pointerHandler() == pressed_) pressed_ = nullptr;
  targets_.erase(std::remove(targets_.begin(), targets_.end(), target), targets_.end());
}

std::vector<HitTarget*> EventSystem::raycastAll(glm::vec2 screenPoint) const {
  std::vector<HitTarget*> hits;
  for (HitTarget* t : targets_)
    if (t->hitTest(screenPoint)) hits.push_back(t);
  std::stable_sort(hits.begin(), hits.end(),
                   [](const HitTarget* a, const HitTarget* b) { return a->hitOrder() > b->hitOrder(); });
  return hits;
}

HitTarget* EventSystem::raycastTop(glm::vec2 screenPoint) const {
  HitTarget* top = nullptr;
  for (HitTarget* t : targets_)
    if ((!top || t->hitOrder() > top->hitOrder()) && t->hitTest(screenPoint)) top = t;
  return top;
}

bool EventSystem::isPointerOverAny() const {
  const glm::vec2 p = input().pointerPosition();
  return std::any_of(targets_.begin(), targets_.end(), [p](const HitTarget* t) { return t->hitTest(p); });
}

void EventSystem::update() {
  const Input& in = input();
  const glm::vec2 p = in.pointerPosition();
  if (in.pointerDown()) {
    HitTarget* top = raycastTop(p);
    pressed_ = top ? top->pointerHandler() : nullptr;
    if (pressed_) pressed_->onPointerDown();
  }
  if (in.pointerUp() && pressed_) {
    PointerHandler* handler = pressed_;
    pressed_ = nullptr;
    HitTarget* top = raycastTop(p);
    handler->onPointerUp(top && top->pointerHandler() == handler);
  }
}

void EventSystem::onEnable() {
  enabled_.erase(std::remove(enabled_.begin(), enabled_.end(), this), enabled_.end());
  enabled_.push_back(this);
}

void EventSystem::onDisable() {
  enabled_.erase(std::remove(enabled_.begin(), enabled_.end(), this), enabled_.end());
  pressed_ = nullptr;
}

}  // namespace eng::ui

namespace eng::ui {

void HitTargetRegistration::join(HitTarget& target) {
  leave(target);
  if (EventSystem* system = EventSystem::current()) {
    system->addTarget(&target);
    system_ = Ref<EventSystem>(system, system->lifeToken());
  }
}

void HitTargetRegistration::leave(HitTarget& target) {
  if (EventSystem* system = system_.get()) system->removeTarget(&target);
  system_ = {};
}

}  // namespace eng::ui
