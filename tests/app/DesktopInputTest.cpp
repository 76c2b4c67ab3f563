// The window front end's pointer and clock: what the game sees of mouse, touch and real time.
#include <gtest/gtest.h>

#include "app/desktop/FrameClock.h"
#include "app/desktop/PointerTracker.h"

namespace {

TEST(PointerTracker, MousePositionsBecomeBottomLeftPixelsOnADenseScreen) {
  app::PointerTracker pointer;
  pointer.setScreen({540.0f, 960.0f}, {1080.0f, 1920.0f});
  pointer.mouseButton(true, {100.0f, 200.0f});
  EXPECT_TRUE(pointer.pressed());
  EXPECT_FLOAT_EQ(pointer.position().x, 200.0f);
  EXPECT_FLOAT_EQ(pointer.position().y, 1520.0f);
  pointer.mouseMotion({540.0f, 0.0f});
  EXPECT_FLOAT_EQ(pointer.position().x, 1080.0f);
  EXPECT_FLOAT_EQ(pointer.position().y, 1920.0f);
  pointer.mouseButton(false, {540.0f, 960.0f});
  pointer.endFrame();
  EXPECT_FALSE(pointer.pressed());
  EXPECT_FLOAT_EQ(pointer.position().y, 0.0f);
}

TEST(PointerTracker, ATapShorterThanAFrameIsSeenForOneFrame) {
  app::PointerTracker pointer;
  pointer.setScreen({540.0f, 960.0f}, {540.0f, 960.0f});
  pointer.fingerDown(7, {0.5f, 0.5f});
  pointer.fingerUp(7, {0.5f, 0.5f});
  EXPECT_TRUE(pointer.pressed());
  pointer.endFrame();
  EXPECT_FALSE(pointer.pressed());
  // A hold is not cut short by the frame boundary.
  pointer.mouseButton(true, {10.0f, 10.0f});
  pointer.endFrame();
  EXPECT_TRUE(pointer.pressed());
}

TEST(PointerTracker, TheFirstFingerOwnsThePointerUntilItLifts) {
  app::PointerTracker pointer;
  pointer.setScreen({540.0f, 960.0f}, {540.0f, 960.0f});
  pointer.fingerDown(1, {0.5f, 0.25f});
  EXPECT_FLOAT_EQ(pointer.position().x, 270.0f);
  EXPECT_FLOAT_EQ(pointer.position().y, 720.0f);
  // A second finger, and the mouse, are ignored while the first is down.
  pointer.fingerDown(2, {0.0f, 0.0f});
  pointer.fingerMotion(2, {0.1f, 0.1f});
  pointer.mouseMotion({0.0f, 0.0f});
  pointer.mouseButton(false, {0.0f, 0.0f});
  pointer.fingerUp(2, {0.0f, 0.0f});
  pointer.endFrame();
  EXPECT_TRUE(pointer.pressed());
  EXPECT_FLOAT_EQ(pointer.position().x, 270.0f);
  pointer.fingerMotion(1, {1.0f, 1.0f});
  EXPECT_FLOAT_EQ(pointer.position().x, 540.0f);
  EXPECT_FLOAT_EQ(pointer.position().y, 0.0f);
  pointer.fingerUp(1, {1.0f, 1.0f});
  pointer.endFrame();
  EXPECT_FALSE(pointer.pressed());
}

TEST(PointerTracker, LosingTheWindowReleasesThePointer) {
  app::PointerTracker pointer;
  pointer.setScreen({540.0f, 960.0f}, {540.0f, 960.0f});
  pointer.fingerDown(3, {0.5f, 0.5f});
  pointer.endFrame();
  pointer.cancel();
  EXPECT_FALSE(pointer.pressed());
  // The lost finger's late lift changes nothing; a new finger takes the pointer.
  pointer.fingerUp(3, {0.0f, 0.0f});
  pointer.fingerDown(4, {0.25f, 0.5f});
  EXPECT_TRUE(pointer.pressed());
  EXPECT_FLOAT_EQ(pointer.position().x, 135.0f);
}

TEST(FrameClock, GivesRealDeltasHeldUnderTheCeilingAndCalmAfterAPause) {
  app::FrameClock clock(0.1f);
  EXPECT_FLOAT_EQ(clock.tick(10.0), app::FrameClock::kNominal);
  EXPECT_NEAR(clock.tick(10.02), 0.02f, 1e-6f);
  EXPECT_FLOAT_EQ(clock.tick(15.0), 0.1f);  // a five-second stall
  EXPECT_FLOAT_EQ(clock.tick(14.0), 0.0f);  // a clock that stepped back
  clock.reset();
  EXPECT_FLOAT_EQ(clock.tick(100.0), app::FrameClock::kNominal);
}

}  // namespace
