// The analytics service over its back end: nothing is sent before the dependency check has come back
// on the main thread, and nothing logged before it is sent later; the events that follow reach the back
// end by name alone or with their parameters; the device id is made once and kept.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "game/services/firebase/FirebaseService.h"
#include "sdk/http/CurlHttpClient.h"
#include "sdk/support/LoopbackServer.h"
#include "support/CapturedLog.h"

namespace {

using Tarnwick::Services::Firebase::FirebaseService;
using Tarnwick::Services::Firebase::Parameter;

// Exercises the analytics service with a real back end, judged by the log, the queue length or a
// loopback collector. A test calls Use to connect the back end and preferences, then Init, then
// Settle, which drains the main-thread queue until the dependency status changes. Events logged
// before that point are dropped, so the order of these calls decides what is sent. With an empty
// address the events show up only in the log.
class FirebaseServiceTest : public ::testing::Test {
 protected:
  void Use(const std::string& address, const std::filesystem::path& folder = {}) {
    sdk::AnalyticsOptions options;
    options.address = address;
    options.folder = folder;
    backend_ = std::make_shared<sdk::Analytics>(options, std::make_shared<sdk::CurlHttpClient>());
    analytics_.UseBackend(backend_, nullptr, &prefs_);
  }
  // Frames until the dependency check has come back.
  void Settle() {
    // Status 7 stands for a check that has not come back, and 0 for success. The loop gives up
    // after 400 passes of 2 ms, a little under a second.
    for (int i = 0; i < 400 && analytics_.DependencyStatus() == 7; ++i) {
      analytics_.MainThread()->drain();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  eng::PreferenceStore prefs_;
  std::shared_ptr<sdk::Analytics> backend_;
  FirebaseService analytics_;
  testsupport::CapturedLog log_;
};

TEST_F(FirebaseServiceTest, EventsBeforeTheCheckHasComeBackAreDroppedAndNotSentLater) {
  Use("");
  analytics_.LogEvent("Level_Started", {});
  analytics_.Init();
  analytics_.LogEvent("Fail_Count_1_in_a_session", {});  // Init has returned, but the check is not back yet
  EXPECT_FALSE(analytics_.IsAnalyticsInitialized());
  // Only this drain can change the state, which is why the event logged straight after Init was
  // still refused.
  Settle();
  EXPECT_TRUE(analytics_.IsAnalyticsInitialized());
  EXPECT_EQ(analytics_.DependencyStatus(), 0);
  analytics_.LogEvent("Level_Failed", {});
  const std::string log = log_.text();
  EXPECT_EQ(log.find("Level_Started"), std::string::npos) << log;
  EXPECT_EQ(log.find("Fail_Count_1"), std::string::npos) << log;
  EXPECT_NE(log.find("analytics event Level_Failed"), std::string::npos) << log;
}

TEST_F(FirebaseServiceTest, EventIsSentByNameAloneOrWithItsParameters) {
  Use("");
  analytics_.Init();
  Settle();
  analytics_.LogEvent("Session_Time_over_1min", {});
  analytics_.LogEvent("game_rate", {Parameter{"score", 4}});
  const std::string log = log_.text();
  // The line break directly after the name shows that an event without parameters gets no empty
  // brackets.
  EXPECT_NE(log.find("analytics event Session_Time_over_1min\n"), std::string::npos) << log;
  EXPECT_NE(log.find("analytics event game_rate (score=4)"), std::string::npos) << log;
}

TEST_F(FirebaseServiceTest, UnavailableDependenciesKeepAnalyticsOffForTheRun) {
  sdk::testing::TempFolder temp;
  { std::ofstream(temp.path() / "file") << "x"; }
  // The address is set here, so an empty queue at the end comes from the failed folder check and
  // not from a missing collector.
  Use("http://127.0.0.1:9/", temp.path() / "file" / "below");
  analytics_.Init();
  Settle();
  EXPECT_NE(analytics_.DependencyStatus(), 0);
  EXPECT_FALSE(analytics_.IsAnalyticsInitialized());
  analytics_.LogEvent("Level_Failed", {});
  EXPECT_EQ(backend_->queuedEvents(), 0u);
}

TEST_F(FirebaseServiceTest, TheDeviceIdIsMadeOnceKeptAndSentWithEveryBatch) {
  sdk::testing::LoopbackServer server;
  std::string device;
  std::mutex mutex;
  server.http.Post("/c", [&](const httplib::Request& req, httplib::Response&) {
    // The handler runs on a server thread, so it shares device with the test under the mutex.
    std::lock_guard lock(mutex);
    device = nlohmann::json::parse(req.body).value("device", "");
  });
  server.start();
  Use(server.url("/c"));
  analytics_.Init();
  Settle();
  const std::string id = prefs_.getString(FirebaseService::kDeviceIdKey);
  EXPECT_EQ(id.size(), 32u);
  // Asking again returns the stored id; a freshly made one would differ from what the preferences
  // hold.
  EXPECT_EQ(FirebaseService::DeviceUniqueIdentifier(prefs_), id);
  analytics_.LogEvent("game_rate", {Parameter{"score", 5}});
  // The tick moves the back end's clock on by a second so that the queued event goes out, and the
  // wait lets the request finish before device is read.
  backend_->tick(1.0);
  backend_->waitForUpload();
  std::lock_guard lock(mutex);
  EXPECT_EQ(device, id);
}

TEST_F(FirebaseServiceTest, WithoutACollectorNoDeviceIdIsMade) {
  Use("");
  analytics_.Init();
  Settle();
  // The id is made only when there is somewhere to send it, so a run without a collector leaves
  // the preferences untouched.
  EXPECT_FALSE(prefs_.hasKey(FirebaseService::kDeviceIdKey));
}

}  // namespace
