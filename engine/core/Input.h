// The primary pointer (first touch or left mouse button). The front end, or
// a test script, reports its state before each frame; the edges are derived here.
#pragma once

#include <glm/vec2.hpp>

namespace eng {

class Input {
 public:
  // Reported by the front end: is the pointer pressed now, and where (pixels, origin bottom-left).
  void setPointer(bool pressed, glm::vec2 position) {
    reportedPressed_ = pressed;
    position_ = position;
  }
  void setPointerPosition(glm::vec2 position) { position_ = position; }

  // Called by the runtime at the start of each frame.
  void beginFrame() {
    down_ = reportedPressed_ && !held_;
    up_ = !reportedPressed_ && held_;
    held_ = reportedPressed_;
  }

  bool pointerDown() const { return down_; }  // went down this frame
  bool pointerUp() const { return up_; }      // went up this frame
  bool pointerHeld() const { return held_; }
  glm::vec2 pointerPosition() const { return position_; }

 private:
  bool reportedPressed_ = false;
  bool held_ = false;
  bool down_ = false;
  bool up_ = false;
  glm::vec2 position_{0.0f, 0.0f};
};

}  // namespace eng
