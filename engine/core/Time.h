// Frame time as the game sees it. The front end owns the clock and hands each
// frame its real delta; everything here is derived from those deltas.
#pragma once

#include <cstdint>

namespace eng {

class Time {
 public:
  // Scaled seconds of the current frame (what routines, tweens and physics count).
  float deltaTime() const { return delta_; }
  // Real seconds of the current frame, unaffected by the time scale.
  float unscaledDeltaTime() const { return unscaledDelta_; }
  // Scaled seconds since the runtime began.
  double time() const { return time_; }
  // Real seconds since the runtime began.
  double unscaledTime() const { return unscaledTime_; }
  float timeScale() const { return timeScale_; }
  void setTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
  // Frames begun so far; the first frame is frame 1.
  std::uint64_t frameCount() const { return frameCount_; }

  // Starts a new frame that lasted `unscaledSeconds` of real time.
  void beginFrame(float unscaledSeconds) {
    if (unscaledSeconds < 0.0f) unscaledSeconds = 0.0f;
    unscaledDelta_ = unscaledSeconds;
    delta_ = unscaledSeconds * timeScale_;
    time_ += delta_;
    unscaledTime_ += unscaledSeconds;
    ++frameCount_;
  }

 private:
  float delta_ = 0.0f;
  float unscaledDelta_ = 0.0f;
  double time_ = 0.0;
  double unscaledTime_ = 0.0;
  float timeScale_ = 1.0f;
  std::uint64_t frameCount_ = 0;
};

}  // namespace eng
