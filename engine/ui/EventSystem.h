// Finds the interface elements under a screen point, so a tap on a button is not also taken as a tap on
// the game, and hands pointer presses to the element on top. Elements register themselves as hit targets
// while enabled; the event system enabled last is the current one (`current()`), so a scene, an overlay or
// a test can put its own in front.
#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/Behaviour.h"

namespace eng::ui {

// What takes a press: down on it, then up, inside or not.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void onPointerDown() {}
  // `inside`: released over the same handler as it went down on; a click.
  virtual void onPointerUp(bool /*inside*/) {}
};

class HitTarget {
 public:
  virtual ~HitTarget() = default;
  // Whether the element takes pointer hits at `screenPoint` (pixels, origin bottom-left).
  virtual bool hitTest(glm::vec2 screenPoint) const = 0;
  // Of overlapping targets, the one with the highest order is on top and takes the press.
  virtual int hitOrder() const { return 0; }
  // Who hears a press that lands on this target; none for an element that only blocks.
  virtual PointerHandler* pointerHandler() { return nullptr; }
};

class EventSystem : public Behaviour {
 public:
  static EventSystem* current() { return enabled_.empty() ? nullptr : enabled_.back(); }

  void addTarget(HitTarget* target);
  void removeTarget(HitTarget* target);

  // Every registered element under the point, the top one first (ties in registration order).
  std::vector<HitTarget*> raycastAll(glm::vec2 screenPoint) const;
  HitTarget* raycastTop(glm::vec2 screenPoint) const;
  bool isPointerOverAny() const;
  // The handler the pointer went down on and has not come up from yet.
  PointerHandler* pressed() const { return pressed_; }

  // Presses go to the top element under the pointer when it goes down; coming up, that element hears
  // whether it is still the one under the pointer.
  void update() override;
  void onEnable() override;
  void onDisable() override;

 private:
  static inline std::vector<EventSystem*> enabled_;
  std::vector<HitTarget*> targets_;
  PointerHandler* pressed_ = nullptr;
};

}  // namespace eng::ui

namespace eng::ui {

// Keeps a hit target registered with the event system that was current when it joined, for as long as
// that event system lives.
class HitTargetRegistration {
 public:
  void join(HitTarget& target);
  void leave(HitTarget& target);

 private:
  Ref<EventSystem> system_;
};

}  // namespace eng::ui
