// Keeps the GPU at most a couple of frames behind the game. A swap that waits for the display does
// this by itself; one that does not (no vsync, SDL's offscreen driver, a screenshot run going flat
// out) would let queued frames pile up in the driver, with their memory.
#pragma once

#include <deque>

#include "engine/backends/gles3/Gl.h"

namespace app {

class FrameThrottle {
 public:
  explicit FrameThrottle(std::size_t framesInFlight = 2) : limit_(framesInFlight) {}
  FrameThrottle(const FrameThrottle&) = delete;
  FrameThrottle& operator=(const FrameThrottle&) = delete;
  ~FrameThrottle() = default;  // fences go with release(), while their context is current

  // After the swap: marks the frame and waits for the oldest one beyond the limit to be done.
  void frameSubmitted();
  void release();
  // The context is gone and its fences with it.
  void forget() { fences_.clear(); }

 private:
  std::size_t limit_;
  std::deque<GLsync> fences_;
};

}  // namespace app
