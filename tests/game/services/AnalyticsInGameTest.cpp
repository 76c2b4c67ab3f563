// The whole game against an analytics collector on loopback: the start's "Level_Started" comes before
// analytics is ready and never arrives; what the run logs afterwards arrives once, in order, with the
// device id kept in the preferences.
#include <chrono>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "game/services/firebase/FirebaseService.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/http/CurlHttpClient.h"
#include "sdk/support/LoopbackServer.h"
#include "support/GameHarness.h"

namespace Tarnwick::Testing {
namespace {

// Boots the full game with an analytics back end that posts to a loopback server, and compares
// what the server received with what the game logged. The POST handler turns each event into a
// line of device id and name, and the test reads those lines once the uploads have drained.
// Handler and test run on different threads and share received_ under mutex_. The game has to quit
// before the back end is destroyed, since the runtime is given only a raw pointer to it.
class AnalyticsInGameTest : public GameHarness {
 protected:
  void SetUp() override {
    GameHarness::SetUp();
    server_.http.Post("/collect", [this](const httplib::Request& req, httplib::Response&) {
      // With exceptions switched off, a malformed body yields a discarded value, which is not an
      // object and is skipped below.
      const auto batch = nlohmann::json::parse(req.body, nullptr, false);
      std::lock_guard lock(mutex_);
      if (!batch.is_object()) return;
      for (const auto& e : batch["events"]) received_.push_back(batch.value("device", "") + " " + e.value("name", ""));
    });
    server_.start();
    sdk::AnalyticsOptions options;
    options.address = server_.url("/collect");
    options.folder = kept_.path();
    backend_ = std::make_unique<sdk::Analytics>(options, std::make_shared<sdk::CurlHttpClient>());
  }
  void TearDown() override {
    // The order matters: the game lets go of the back end first, then the back end goes while the
    // server can still answer it, and the server stops last.
    Quit();
    backend_.reset();
    server_.stop();
    GameHarness::TearDown();
  }
  void LaunchWithCollector() {
    Quit();
    app::GameBootDef def = BootDef();
    def.firstScene = Scenes::kGameScene;
    def.provideServices = [this](eng::Runtime& runtime) { runtime.provide<sdk::Analytics>(backend_.get()); };
    Boot(def);
    Frames(3);
  }
  std::vector<std::string> ReceivedAfterUploads() {
    // Frames keep the game ticking while the upload runs on real time, hence the short sleep. The
    // limit of 300 passes ends the wait if the queue never empties, and the caller's comparison
    // then fails.
    for (int i = 0; i < 300 && (backend_->queuedEvents() > 0 || backend_->uploading()); ++i) {
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::lock_guard lock(mutex_);
    return received_;
  }

  sdk::testing::LoopbackServer server_;
  sdk::testing::TempFolder kept_;
  std::unique_ptr<sdk::Analytics> backend_;
  std::mutex mutex_;
  std::vector<std::string> received_;
};

TEST_F(AnalyticsInGameTest, EventsAfterTheServiceIsReadyArriveOnceInOrderWithTheDeviceId) {
  LaunchWithCollector();
  auto* analytics = dynamic_cast<Services::Firebase::FirebaseService*>(game().FirebaseService.get());
  ASSERT_NE(analytics, nullptr);
  ASSERT_TRUE(analytics->IsAnalyticsInitialized());
  game().LogFirebaseEvent("Level_Failed");
  game().LogFirebaseEvent("Fail_Count_1_in_a_session");
  const std::string id = prefs.getString(Services::Firebase::FirebaseService::kDeviceIdKey);
  ASSERT_EQ(id.size(), 32u);
  EXPECT_EQ(ReceivedAfterUploads(),
            (std::vector<std::string>{id + " Level_Failed", id + " Fail_Count_1_in_a_session"}));
}

}  // namespace
}  // namespace Tarnwick::Testing
