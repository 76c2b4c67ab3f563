// Local notifications: the schedule outlives a restart, one reminder per id, cancelling removes it,
// and a due reminder is shown only while the app is in the background.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/WallClock.h"
#include "sdk/notifications/LocalNotifications.h"
#include "sdk/notifications/RemotePush.h"
#include "sdk/support/LoopbackServer.h"

namespace sdk {
namespace {

// Every layer that Start() makes shares the fixture's folder, notifier and clock, so calling it
// again within a test stands for a restart: reminders the new layer knows can only have come from
// the folder.
class LocalNotificationsTest : public ::testing::Test {
 protected:
  std::unique_ptr<LocalNotifications> Start() {
    auto layer = std::make_unique<LocalNotifications>(folder_.path(), notifier_, clock_);
    EXPECT_TRUE(layer->initialize({}));
    return layer;
  }
  testing::TempFolder folder_;
  NullNotifier notifier_;
  eng::FixedWallClock clock_{1'000'000.0};
};

TEST_F(LocalNotificationsTest, APendingReminderSurvivesARestartAndCancellingRemovesIt) {
  // The layer is a temporary and is gone at the end of this statement, so the reminder has to be
  // on disk by then. Its time is 86'400 seconds, one day, past the clock's 1'000'000.
  Start()->schedule({2, 1'086'400.0, "Day", "Come back", -1});
  {
    auto again = Start();
    ASSERT_EQ(again->pending().size(), 1u);
    EXPECT_EQ(again->pending()[0].title, "Day");
    EXPECT_DOUBLE_EQ(again->pending()[0].fireAt, 1'086'400.0);
    again->cancel(2);
  }
  // Checked twice: through a new layer, and by reading the folder without one.
  EXPECT_TRUE(Start()->pending().empty());
  EXPECT_TRUE(LocalNotifications::readPending(folder_.path()).empty());
}

TEST_F(LocalNotificationsTest, SchedulingAnIdAgainReplacesItsReminder) {
  auto layer = Start();
  layer->schedule({1, 100.0, "a", "", -1});
  layer->schedule({2, 50.0, "b", "", -1});
  // Id 1 moves from 100 to 200, which puts it behind id 2 at 50. The title "c" in second place
  // proves both the replacement and the new order.
  layer->schedule({1, 200.0, "c", "", -1});
  ASSERT_EQ(layer->pending().size(), 2u);
  EXPECT_EQ(layer->pending()[0].title, "b");  // soonest first
  EXPECT_EQ(layer->pending()[1].title, "c");
  EXPECT_EQ(LocalNotifications::readPending(folder_.path()).size(), 2u);
}

TEST_F(LocalNotificationsTest, ADueReminderIsShownOnlyInTheBackground) {
  auto layer = Start();
  layer->schedule({1, 1'000'010.0, "Title", "Message", -1});
  // The clock now reads 1'000'020, ten seconds past the reminder's time. The foreground call must
  // leave the reminder pending, or the background call would find nothing to show.
  clock_.advance(20.0);
  EXPECT_EQ(layer->deliverDue(), 0);  // in the foreground
  layer->setInBackground(true);
  EXPECT_EQ(layer->deliverDue(), 1);
  ASSERT_EQ(notifier_.shown.size(), 1u);
  EXPECT_EQ(notifier_.shown[0], (std::pair<std::string, std::string>{"Title", "Message"}));
  EXPECT_TRUE(layer->pending().empty());
  EXPECT_EQ(layer->deliverDue(), 0);
}

TEST_F(LocalNotificationsTest, AnUnusableFolderFailsInitialisationAndEveryRequestIsSkipped) {
  { std::ofstream(folder_.path() / "file") << "x"; }
  // The path names a regular file, so it cannot serve as a folder.
  LocalNotifications layer(folder_.path() / "file", notifier_, clock_);
  EXPECT_FALSE(layer.initialize({}));
  layer.schedule({1, 0.0, "a", "b", -1});
  EXPECT_TRUE(layer.pending().empty());
}

// The id is text where schedule() takes a number. Start() still expects initialize() to succeed,
// so damage costs the schedule, not the layer.
TEST_F(LocalNotificationsTest, ADamagedScheduleStartsEmpty) {
  { std::ofstream(folder_.path() / LocalNotifications::kFileName) << R"({"format":1,"pending":[{"id":"x"}]})"; }
  EXPECT_TRUE(Start()->pending().empty());
}

TEST(RemotePush, HandlersRegisteredAtSetUpReceiveWhatArrives) {
  RemotePush push;
  int received = 0;
  push.startInit("0123", "");
  push.handleNotificationReceived([&](const PushNotification&) { ++received; });
  push.endInit();
  push.deliver({"t", "b"});
  EXPECT_TRUE(push.initialized());
  EXPECT_EQ(received, 1);
  // The recorded step gives the length of the id, not the id itself.
  EXPECT_EQ(push.steps().front(), "startInit id of 4 characters, no sender");
}

}  // namespace
}  // namespace sdk
