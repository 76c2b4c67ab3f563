// Holds the window to the frame rate the game asks for when the display does not: without vsync, or
// with a vsync that was granted but waits for nothing (SDL's offscreen driver), which shows as a
// first second of frames far faster than any display. Told when each frame was presented, it says
// when the next one is due; the loop does the waiting.
#pragma once

#include <chrono>
#include <optional>

#include "engine/core/Log.h"

namespace app {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  // Frames watched before a granted vsync is trusted.
  static constexpr long long kCheckFrames = 60;

  explicit FramePacer(bool vsync) : selfPaced_(!vsync) {}

  // After frame `number` (counted from 1) was presented at `now`, for a game wanting `fps` frames a
  // second: when the next frame may start, or nothing when the display holds the loop back itself.
  std::optional<Clock::time_point> framePresented(long long number, int fps, Clock::time_point now) {
    if (number == 1) checkStart_ = now;
    if (!selfPaced_ && number == 1 + kCheckFrames) checkVsync(fps, now);
    if (!selfPaced_) return std::nullopt;
    // A steady cadence: each frame is due one period after the last one was due, not after it ended;
    // a loop left more than a period behind starts afresh rather than rushing to catch up.
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    nextFrameAt_ = nextFrameAt_ + period < now - period ? now : nextFrameAt_ + period;
    return nextFrameAt_;
  }
  bool selfPaced() const { return selfPaced_; }

 private:
  void checkVsync(int fps, Clock::time_point now) {
    const double took = std::chrono::duration<double>(now - checkStart_).count();
    if (took < static_cast<double>(kCheckFrames) / (2.5 * fps)) {
      selfPaced_ = true;
      eng::log::info("window: swaps are not held to the display; pacing to {} frames a second", fps);
    }
  }

  bool selfPaced_;
  Clock::time_point checkStart_{};
  Clock::time_point nextFrameAt_{};
};

}  // namespace app
