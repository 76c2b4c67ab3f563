// Resolution that gives way when the device cannot keep up: a phone without a fast GPU (or a browser
// drawing in software) fills fewer pixels, upscaled by the page, rather than dropping frames. After
// twenty frames slower than 50 a second the scale steps down a tenth, to no less than half; it
// never steps back up within a page load, so the picture does not pump.
#pragma once

#include <algorithm>

namespace app {

class RenderScale {
 public:
  static constexpr float kFloor = 0.5f;
  static constexpr double kSlowFrameSeconds = 1.0 / 50.0;
  static constexpr int kFramesJudged = 20;

  // The time between this frame's start and the last one's, in seconds.
  void frameInterval(double seconds) {
    if (seconds <= 0.0 || seconds > 0.25) return;  // a hidden page or a stall, not the drawing's cost
    total_ += seconds;
    if (++frames_ < kFramesJudged) return;
    if (total_ / frames_ > kSlowFrameSeconds && scale_ > kFloor) scale_ = std::max(kFloor, scale_ - 0.1f);
    total_ = 0.0;
    frames_ = 0;
  }
  // Drawing-buffer pixels per device pixel.
  float scale() const { return scale_; }

 private:
  float scale_ = 1.0f;
  double total_ = 0.0;
  int frames_ = 0;
};

}  // namespace app
