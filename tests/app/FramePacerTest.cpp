// The window front end's pacing: when a frame may start if the display does not hold the loop back.
#include <gtest/gtest.h>

#include "app/desktop/FramePacer.h"

namespace {

using app::FramePacer;
using Clock = FramePacer::Clock;
using std::chrono::microseconds;
using std::chrono::milliseconds;

const Clock::time_point kStart = Clock::time_point() + std::chrono::hours(1);
const Clock::duration kSixtieth = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));

TEST(FramePacer, AVsyncThatHoldsSwapsBackIsLeftToPaceTheLoop) {
  FramePacer pacer(true);
  for (long long frame = 1; frame <= 200; ++frame)
    EXPECT_FALSE(pacer.framePresented(frame, 60, kStart + frame * kSixtieth)) << frame;
  EXPECT_FALSE(pacer.selfPaced());
}

TEST(FramePacer, AVsyncThatWaitsForNothingIsCaughtAfterItsFirstSecond) {
  FramePacer pacer(true);
  for (long long frame = 1; frame <= FramePacer::kCheckFrames; ++frame)
    EXPECT_FALSE(pacer.framePresented(frame, 60, kStart + frame * milliseconds(1)));
  const auto due = pacer.framePresented(FramePacer::kCheckFrames + 1, 60, kStart + milliseconds(61));
  EXPECT_TRUE(due.has_value());
  EXPECT_TRUE(pacer.selfPaced());
}

TEST(FramePacer, WithoutVsyncFramesFallDueOnASteadyCadence) {
  FramePacer pacer(false);
  EXPECT_EQ(pacer.framePresented(1, 60, kStart), kStart) << "the first frame waits for nothing";
  EXPECT_EQ(pacer.framePresented(2, 60, kStart + milliseconds(5)), kStart + kSixtieth);
  // A frame that ran late into its period is due one period after the last was due, not after it ended.
  EXPECT_EQ(pacer.framePresented(3, 60, kStart + kSixtieth + milliseconds(9)), kStart + 2 * kSixtieth);
  // Far behind after a stall: the cadence starts again from now instead of rushing frames out.
  const Clock::time_point late = kStart + std::chrono::seconds(2);
  EXPECT_EQ(pacer.framePresented(4, 60, late), late);
  EXPECT_EQ(pacer.framePresented(5, 30, late + microseconds(100)),
            late + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 30)));
}

}  // namespace
