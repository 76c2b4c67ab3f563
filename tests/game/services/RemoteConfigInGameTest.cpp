// The whole game against a configuration server on loopback: frames go on while the server holds its
// answer, the remote values reach the game controller once they are active, the first launch reads the
// "firstSes_" keys and later launches the plain ones.
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "game/services/FirebaseRemoteConfigHandler.h"
#include "sdk/http/CurlHttpClient.h"
#include "sdk/remote_config/RemoteConfig.h"
#include "sdk/support/LoopbackServer.h"
#include "support/GameHarness.h"

namespace Tarnwick::Testing {
namespace {

class RemoteConfigInGameTest : public GameHarness {
 protected:
  void SetUp() override {
    GameHarness::SetUp();
    server_.http.Get("/config", [this](const httplib::Request&, httplib::Response& res) {
      while (hold_) std::this_thread::sleep_for(std::chrono::milliseconds(2));
      res.set_content(R"({"time_between_inter": 12.5, "firstSes_time_between_inter": 5.5, "show_banner": 1.9,
                          "level_count_before_inter": 7, "firstSes_level_count_before_inter": 2})",
                      "application/json");
      answered_ = true;
    });
    server_.start();
  }
  void TearDown() override {
    hold_ = false;
    Quit();
    remote_.reset();
    server_.stop();
    GameHarness::TearDown();
  }

  // A launch as the front end makes it: a fresh back end per start, over the same kept values.
  Views::GameController& LaunchWithRemote() {
    Quit();
    sdk::RemoteConfigOptions options;
    options.address = server_.url("/config");
    options.folder = kept_.path();
    remote_ = std::make_unique<sdk::RemoteConfig>(options, std::make_shared<sdk::CurlHttpClient>());
    app::GameBootDef def = BootDef();
    def.firstScene = Scenes::kGameScene;
    def.provideServices = [this](eng::Runtime& runtime) { runtime.provide<sdk::RemoteConfig>(remote_.get()); };
    Boot(def);
    Frames(1);
    return game();
  }
  bool FramesUntilActive() {
    for (int i = 0; i < 600 && !game().firebaseRemoteHandler->IsInitialized(); ++i) {
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return game().firebaseRemoteHandler->IsInitialized();
  }

  sdk::testing::LoopbackServer server_;
  sdk::testing::TempFolder kept_;
  std::unique_ptr<sdk::RemoteConfig> remote_;
  std::atomic<bool> hold_{false};
  std::atomic<bool> answered_{false};
};

TEST_F(RemoteConfigInGameTest, FramesRunWhileTheServerHoldsItsAnswerAndTheValuesArriveAfter) {
  hold_ = true;
  Views::GameController& controller = LaunchWithRemote();
  const float localCooldown = controller.timeBetweenInters;
  Frames(30);
  EXPECT_FALSE(answered_);
  EXPECT_FALSE(controller.firebaseRemoteHandler->IsInitialized());
  EXPECT_EQ(controller.timeBetweenInters, localCooldown);
  hold_ = false;
  ASSERT_TRUE(FramesUntilActive());
  // The first launch: the "firstSes_" twins.
  EXPECT_FLOAT_EQ(controller.timeBetweenInters, 5.5f);
  EXPECT_EQ(controller.levelCountInter, 2);
  EXPECT_EQ(controller.showbanner, 1);
}

TEST_F(RemoteConfigInGameTest, LaterLaunchesReadThePlainKeys) {
  LaunchWithRemote();
  ASSERT_TRUE(FramesUntilActive());
  Views::GameController& second = LaunchWithRemote();
  ASSERT_TRUE(FramesUntilActive());
  EXPECT_FLOAT_EQ(second.timeBetweenInters, 12.5f);
  EXPECT_EQ(second.levelCountInter, 7);
}

TEST_F(RemoteConfigInGameTest, WithTheServerGoneTheLastActivatedValuesServe) {
  LaunchWithRemote();
  ASSERT_TRUE(FramesUntilActive());
  Quit();
  server_.stop();
  Views::GameController& offline = LaunchWithRemote();
  ASSERT_TRUE(FramesUntilActive());
  EXPECT_FLOAT_EQ(offline.timeBetweenInters, 12.5f);
  EXPECT_EQ(offline.showbanner, 1);
}

}  // namespace
}  // namespace Tarnwick::Testing
