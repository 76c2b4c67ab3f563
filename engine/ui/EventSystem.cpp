#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Input.h"

namespace eng::ui {

void EventSystem::addTarget(HitTarget* target) {
  if (target && std::find(targets_.begin(), targets_.end(), target) == targets_.end()) targets_.push_back(target);
}

void EventSystem::removeTarget(HitTarget* target) {
  targets_.erase(std::remove(targets_.begin(), targets_.end(), target), targets_.end());
}

std::vector<HitTarget*> EventSystem::raycastAll(glm::vec2 screenPoint) const {
  std::vector<HitTarget*> hits;
  for (HitTarget* t : targets_)
    if (t->hitTest(screenPoint)) hits.push_back(t);
  return hits;
}

bool EventSystem::isPointerOverAny() const {
  const glm::vec2 p = input().pointerPosition();
  return std::any_of(targets_.begin(), targets_.end(), [p](const HitTarget* t) { return t->hitTest(p); });
}

void EventSystem::onEnable() {
  if (!current_) current_ = this;
}

void EventSystem::onDisable() {
  if (current_ == this) current_ = nullptr;
}

}  // namespace eng::ui
