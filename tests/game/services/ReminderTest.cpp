// The two reminders over a scripted run with a pinned wall clock: which are scheduled on a pause by the
// install's age, when they fire, that a second pause moves them and a resume cancels both, and that the
// texts are the phrases without surrounding spaces.
#include <gtest/gtest.h>

#include <vector>

#include "engine/loc/Localization.h"
#include "game/config/GameSettings.h"
#include "game/core/GameRoot.h"
#include "game/services/local_push/ApplicationPauseListener.h"
#include "game/services/local_push/LocalPushService.h"
#include "game/services/local_push/PushConstants.h"
#include "game/services/onesignal/OneSignalService.h"
#include "sdk/notifications/LocalNotifications.h"
#include "sdk/notifications/RemotePush.h"
#include "tests/game/core/GameSceneFixture.h"

namespace Tarnwick::Testing {
namespace {

using Services::LocalPush::ApplicationPauseListener;
using Services::LocalPush::PushConstants;

constexpr double kHour = 3600.0;

// Every launch in these tests gets the same phrase table and notification layer through the hook
// that SetUp stores, so pending reminders outlive a relaunch within one test.
class ReminderTest : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    // The padding is deliberate: leading and trailing spaces, a newline and a tab sit in the
    // table, and the tests below expect the shown and logged texts without them.
    phrases_.addTable("en", {{"PushThreeHoursTitle", "  Your fruit is waiting! "},
                             {"PushThreeHoursMessage", "Come back.\n"},
                             {"PushOneDayTitle", "\tWe miss you!"},
                             {"PushOneDayMessage", "New peelers."}});
    beforeRoot = [this](eng::Scene& s) {
      s.runtime().provide<sdk::LocalNotifications>(&layer_);
      s.runtime().provide<eng::loc::Localization>(&phrases_);
    };
    afterRoot = [this](eng::Scene& s) {
      listener_ = &s.createObject("PauseListener").addBehaviour<ApplicationPauseListener>();
    };
  }
  // The first start; the register date is now.
  void FirstStart() {
    Launch();
    frame();
    start_ = clock.localSecondsSinceEpoch();
  }
  // Ids with fire times in seconds after the first start, in the layer's own order. Subtracting
  // start_ lets the tests compare plain durations instead of epoch times.
  std::vector<std::pair<int, double>> Pending() const {
    std::vector<std::pair<int, double>> out;
    for (const auto& n : layer_.pending()) out.emplace_back(n.id, n.fireAt - start_);
    return out;
  }
  void Pause(bool paused) {
    runtime().setApplicationPaused(paused);
    frame();
  }

  eng::loc::Localization phrases_;
  sdk::NullNotifier notifier_;
  // Takes the notifier by name, so notifier_ must stay declared above it: members are built in
  // declaration order.
  sdk::LocalNotifications layer_{{}, notifier_, clock};
  ApplicationPauseListener* listener_ = nullptr;
  double start_ = 0.0;
};

// The install's age in hours at the pause, and the ids expected to be pending then, in order.
struct AgeCase {
  double hours;
  std::vector<int> ids;
};

TEST_F(ReminderTest, APauseSchedulesWhatTheInstallsAgeAllowsAndAResumeCancelsBoth) {
  // The pairs 2.99/3.0 and 23.99/24.0 pin the limits: a reminder is dropped as soon as the age
  // reaches its delay, not just after it.
  for (const AgeCase& c : {AgeCase{1.0, {1, 2}}, AgeCase{2.99, {1, 2}}, AgeCase{3.0, {2}}, AgeCase{5.0, {2}},
                           AgeCase{23.99, {2}}, AgeCase{24.0, {}}, AgeCase{25.0, {}}}) {
    SCOPED_TRACE(c.hours);
    // Each case needs a new register date. With the old one kept, the second case would pause at 1
    // + 2.99 = 3.99 hours and lose the three-hour reminder.
    prefs.deleteAll();
    FirstStart();
    clock.advance(c.hours * kHour);
    Pause(true);
    std::vector<int> ids;
    for (const auto& [id, at] : Pending()) {
      ids.push_back(id);
      // The delay counts from the pause, not from the install: at an age of 5 hours the one-day
      // reminder is due 5 + 24 = 29 hours after the first start.
      const double after = id == PushConstants::THREE_HOURS ? 3.0 : 24.0;
      EXPECT_DOUBLE_EQ(at, (c.hours + after) * kHour) << id;
    }
    EXPECT_EQ(ids, c.ids);
    Pause(false);
    EXPECT_TRUE(layer_.pending().empty());
  }
}

TEST_F(ReminderTest, ASecondPauseMovesTheRemindersInsteadOfStackingThem) {
  FirstStart();
  clock.advance(kHour);
  Pause(true);
  Pause(false);
  clock.advance(600.0);
  Pause(true);
  ASSERT_EQ(Pending().size(), 2u);
  // The second pause comes 3600 + 600 = 4200 s after the start, so the reminders are due at 15000
  // s and 90600 s. Times kept from the first pause would be 14400 s and 90000 s.
  EXPECT_DOUBLE_EQ(Pending()[0].second, kHour + 600.0 + 3.0 * kHour);
  EXPECT_DOUBLE_EQ(Pending()[1].second, kHour + 600.0 + 24.0 * kHour);
}

TEST_F(ReminderTest, RemindersShowTheTrimmedPhrasesWhenTheyFallDueInTheBackground) {
  FirstStart();
  Pause(true);
  clock.advance(3.0 * kHour + 1.0);
  frame();
  ASSERT_EQ(notifier_.shown.size(), 1u);
  EXPECT_EQ(notifier_.shown[0], (std::pair<std::string, std::string>{"Your fruit is waiting!", "Come back."}));
  // Together with the first advance this makes 24 hours and one second since the pause, just past
  // the second reminder's due time.
  clock.advance(21.0 * kHour);
  frame();
  ASSERT_EQ(notifier_.shown.size(), 2u);
  EXPECT_EQ(notifier_.shown[1].first, "We miss you!");
}

TEST_F(ReminderTest, TheStartRemovesRemindersLeftFromAnEarlierRun) {
  FirstStart();
  Pause(true);
  ASSERT_EQ(layer_.pending().size(), 2u);
  // There is no resume before this launch, so the empty list has to come from the start itself.
  // The stored preferences are kept, unlike in the age cases.
  Launch();  // killed in the background, started again
  EXPECT_TRUE(layer_.pending().empty());
  EXPECT_EQ(layer_.badgeNumber(), 0);
}

TEST_F(ReminderTest, DiagnosticsLogThePhrasesAndTheAge) {
  FirstStart();
  // Between the two limits, so the log must lack the three-hour line and still have the one-day
  // line.
  clock.advance(4.5 * kHour);
  listener_->LogPushMessages();
  listener_->LogRegisterTime();
  const std::string said = log.text();
  // The bracket with one space before the phrase and the newline right after it make the search
  // fail if any padding is left.
  EXPECT_NE(said.find("] Your fruit is waiting!\n"), std::string::npos) << said;
  EXPECT_NE(said.find("] New peelers.\n"), std::string::npos) << said;
  EXPECT_NE(said.find("] 4.5\n"), std::string::npos) << said;
  EXPECT_EQ(said.find("Schedule 3 Hours Notification"), std::string::npos) << said;
  EXPECT_NE(said.find("Schedule 24 Hours Notification"), std::string::npos) << said;
}

TEST_F(ReminderTest, WithoutAWorkingLibraryNothingIsScheduled) {
  // No folder can be created under /proc, which leaves the layer without a usable place for its
  // data.
  sdk::LocalNotifications broken{"/proc/self/no-such-folder", notifier_, clock};
  // Replaces the hook from SetUp, so this launch gets the broken layer instead of layer_ and no
  // phrase table.
  beforeRoot = [&](eng::Scene& s) { s.runtime().provide<sdk::LocalNotifications>(&broken); };
  FirstStart();
  Pause(true);
  EXPECT_TRUE(broken.pending().empty());
}

class RemotePushTest : public GameSceneTest {
 protected:
  // The id and the hook must be set before Launch, since the start decides from the id whether to
  // register.
  void LaunchWith(std::string appId) {
    settings_.pushAppId = std::move(appId);
    beforeRoot = [this](eng::Scene& s) {
      s.runtime().provide<const Config::GameSettings>(&settings_);
      s.runtime().provide<sdk::RemotePush>(&push_);
    };
    Launch();
  }
  Config::GameSettings settings_;
  sdk::RemotePush push_;
};

TEST_F(RemotePushTest, TheStartRegistersInTheSetUpsOrderAndNeverLogsTheId) {
  const std::string id = "3f2b6c1e-8d4a-4e5b-9c7d-0a1b2c3d4e5f";
  LaunchWith(id);
  const std::vector<std::string> expected{"setLogLevel 6 0",
                                          "startInit id of 36 characters, no sender",
                                          "handleNotificationReceived",
                                          "handleNotificationOpened",
                                          "endInit",
                                          "inFocusDisplaying 2",
                                          "permissionObserver",
                                          "subscriptionObserver",
                                          "emailSubscriptionObserver"};
  // Compares the whole list, so a missing, extra or reordered step fails. The id shows up there
  // only as its length, 36.
  EXPECT_EQ(push_.steps(), expected);
  EXPECT_TRUE(push_.initialized());
  push_.deliver({"title", "body"});  // ignored, without harm
  push_.changePermission({false, true});
  // Checked last so that the log also covers the delivered message and the permission change.
  EXPECT_EQ(log.text().find(id), std::string::npos);
}

TEST_F(RemotePushTest, WithoutAnApplicationIdRemotePushStaysOff) {
  LaunchWith("");
  // An empty id stops the registration before its first step: not even the log level is set.
  EXPECT_TRUE(push_.steps().empty());
  EXPECT_NE(log.text().find("remote push stays off"), std::string::npos) << log.text();
}

}  // namespace
}  // namespace Tarnwick::Testing
