// The window's primary pointer from mouse and touch, as eng::Input wants it: pressed or not, and
// where, in pixels with the origin at the bottom-left. The first finger down owns the pointer until
// it lifts; the left mouse button stands in for a finger. A tap shorter than a frame still shows
// as pressed for one frame.
#pragma once

#include <cstdint>
#include <glm/common.hpp>
#include <glm/vec2.hpp>
#include <optional>

namespace app {

class PointerTracker {
 public:
  // The window's size in screen units and its drawable in pixels (larger on a high-density screen).
  void setScreen(glm::vec2 windowSize, glm::vec2 drawablePixels) {
    window_ = glm::max(windowSize, glm::vec2(1.0f));
    pixels_ = glm::max(drawablePixels, glm::vec2(1.0f));
  }

  // Mouse positions are in screen units from the window's top-left corner.
  void mouseButton(bool down, glm::vec2 at) {
    if (finger_) return;
    position_ = fromWindow(at);
    press(down);
    mouseHeld_ = down;
  }
  void mouseMotion(glm::vec2 at) {
    if (!finger_) position_ = fromWindow(at);
  }

  // Finger positions are fractions of the window (0 to 1) from its top-left corner.
  void fingerDown(std::int64_t id, glm::vec2 at) {
    if (finger_) return;
    finger_ = id;
    position_ = fromFraction(at);
    press(true);
  }
  void fingerMotion(std::int64_t id, glm::vec2 at) {
    if (finger_ == id) position_ = fromFraction(at);
  }
  void fingerUp(std::int64_t id, glm::vec2 at) {
    if (finger_ != id) return;
    position_ = fromFraction(at);
    finger_.reset();
    press(mouseHeld_);
  }

  // The window lost the pointer (focus gone, a system gesture): nothing is held any more.
  void cancel() {
    finger_.reset();
    mouseHeld_ = false;
    held_ = false;
  }

  // What the coming frame should see. Call endFrame() once the frame has read it.
  bool pressed() const { return held_ || tapped_; }
  glm::vec2 position() const { return position_; }
  void endFrame() { tapped_ = false; }

 private:
  void press(bool down) {
    if (down && !held_) tapped_ = true;
    held_ = down;
  }
  glm::vec2 fromWindow(glm::vec2 at) const {
    const glm::vec2 scale = pixels_ / window_;
    return {at.x * scale.x, pixels_.y - at.y * scale.y};
  }
  glm::vec2 fromFraction(glm::vec2 at) const { return {at.x * pixels_.x, (1.0f - at.y) * pixels_.y}; }

  glm::vec2 window_{1.0f, 1.0f};
  glm::vec2 pixels_{1.0f, 1.0f};
  glm::vec2 position_{0.0f, 0.0f};
  std::optional<std::int64_t> finger_;
  bool mouseHeld_ = false;
  bool held_ = false;
  bool tapped_ = false;  // went down since the last frame, even if it is already up again
};

}  // namespace app
