// The reminders in the game scene as it ships, over the notifier a front end hands the runtime: going to
// the background in the first hours schedules them, one falling due while the game is away shows with
// the shipped phrases, and coming back cancels what is still pending.
#include <gtest/gtest.h>

#include "sdk/notifications/Notifier.h"
#include "support/GameHarness.h"

namespace Tarnwick::Testing {
namespace {

constexpr double kHour = 3600.0;

class ReminderInGameTest : public GameHarness {
 protected:
  void LaunchWithNotifier() {
    app::GameBootDef def = BootDef();
    def.firstScene = Scenes::kGameScene;
    def.provideServices = [this](eng::Runtime& runtime) { runtime.provide<sdk::Notifier>(&notifier_); };
    Boot(def);
    Frames(2);
  }
  void Pause(bool paused) {
    runtime().setApplicationPaused(paused);
    Frames(1);
  }
  sdk::NullNotifier notifier_;
};

TEST_F(ReminderInGameTest, ADueReminderShowsWhileAwayAndComingBackCancelsTheRest) {
  LaunchWithNotifier();
  Pause(true);
  clock.advance(3.0 * kHour - 60.0);
  Frames(1);
  EXPECT_TRUE(notifier_.shown.empty());
  clock.advance(61.0);
  Frames(1);
  ASSERT_EQ(notifier_.shown.size(), 1u);
  EXPECT_EQ(notifier_.shown[0].first, "Your fruit is waiting!");
  Pause(false);
  // The one-day reminder was due at +24 h; cancelled on the way back, it never shows.
  clock.advance(22.0 * kHour);
  Pause(true);
  Frames(3);
  EXPECT_EQ(notifier_.shown.size(), 1u);
}

TEST_F(ReminderInGameTest, AnInstallOlderThanADayGetsNoReminder) {
  LaunchWithNotifier();
  clock.advance(25.0 * kHour);
  Pause(true);
  clock.advance(30.0 * kHour);
  Frames(1);
  EXPECT_TRUE(notifier_.shown.empty());
}

}  // namespace
}  // namespace Tarnwick::Testing
