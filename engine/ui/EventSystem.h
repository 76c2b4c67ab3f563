// Finds the interface elements under a screen point, so a tap on a button is
// not also taken as a tap on the game. Elements register themselves as hit
// targets; the event system of the active scene is reachable as `current()`.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"

namespace eng::ui {

class HitTarget {
 public:
  virtual ~HitTarget() = default;
  // Whether the element takes pointer hits at `screenPoint` (pixels, origin bottom-left).
  virtual bool hitTest(glm::vec2 screenPoint) const = 0;
};

class EventSystem : public Behaviour {
 public:
  static EventSystem* current() { return current_; }

  void addTarget(HitTarget* target);
  void removeTarget(HitTarget* target);

  // Every registered element under the point, in registration order.
  std::vector<HitTarget*> raycastAll(glm::vec2 screenPoint) const;
  bool isPointerOverAny() const;

  void onEnable() override;
  void onDisable() override;

 private:
  static inline EventSystem* current_ = nullptr;
  std::vector<HitTarget*> targets_;
};

}  // namespace eng::ui
