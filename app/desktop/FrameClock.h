// Turns the wall clock into frame deltas for the game: the real time since the last frame, held
// under a ceiling so a stall (a dragged window, a slow disk, a debugger) does not fling the game
// forward, and a calm first frame after a pause.
#pragma once

#include <algorithm>

namespace app {

class FrameClock {
 public:
  static constexpr float kNominal = 1.0f / 60.0f;

  explicit FrameClock(float maxDelta = 0.1f) : maxDelta_(maxDelta) {}

  // The delta of the frame that starts at `nowSeconds` (any steadily rising clock).
  float tick(double nowSeconds) {
    const double previous = started_ ? last_ : nowSeconds - kNominal;
    last_ = nowSeconds;
    started_ = true;
    return std::clamp(static_cast<float>(nowSeconds - previous), 0.0f, maxDelta_);
  }
  // After a pause the next frame counts as an ordinary one, not as the whole time away.
  void reset() { started_ = false; }

 private:
  float maxDelta_;
  // A plain flag rather than std::optional: g++ at -O1 warns falsely about an optional double here.
  bool started_ = false;
  double last_ = 0.0;  // when the last frame started, once started_
};

}  // namespace app
