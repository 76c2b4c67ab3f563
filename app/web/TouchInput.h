// The canvas's touches and mouse into the pointer the game reads. The page's default for a touch
// (scrolling, zooming, the mouse events a browser makes up after a tap) is refused, so a finger
// held on the canvas only ever moves the knife.
#pragma once

#include "app/desktop/PointerTracker.h"

namespace app {

class TouchInput {
 public:
  // Listens on the canvas until destroyed.
  explicit TouchInput(PointerTracker& pointer);
  ~TouchInput();
  TouchInput(const TouchInput&) = delete;
  TouchInput& operator=(const TouchInput&) = delete;

  PointerTracker& pointer() { return pointer_; }
  // True once the player has touched or clicked (the browser's permission prompts need that).
  bool touched() const { return touched_; }
  void noteTouched() { touched_ = true; }

 private:
  PointerTracker& pointer_;
  bool touched_ = false;
};

}  // namespace app
