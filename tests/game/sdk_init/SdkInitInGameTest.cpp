// The launch-time SDK components in the game scene as it ships: the social SDK starts with the scene and
// its screens hold the game still, the attribution SDK starts with the build's token (never logged), and
// the crash reporter starts.
#include <gtest/gtest.h>

#include "sdk/launch/LaunchSdks.h"
#include "support/GameHarness.h"

namespace Tarnwick::Testing {
namespace {

class SdkInitInGame : public GameHarness {
 protected:
  void LaunchWithSdks() {
    app::GameBootDef def = BootDef();
    def.firstScene = Scenes::kGameScene;
    def.provideServices = [this](eng::Runtime& runtime) {
      runtime.provide<sdk::SocialSdk>(&social_);
      runtime.provide<sdk::AttributionSdk>(&attribution_);
      runtime.provide<sdk::CrashReporter>(&crashes_);
    };
    Boot(def);
    Frames(2);
  }
  sdk::SocialSdk social_;
  sdk::AttributionSdk attribution_;
  sdk::CrashReporter crashes_;
};

TEST_F(SdkInitInGame, TheScenesComponentsStartEachSdkAndTheSocialScreensHoldTheGame) {
  content->settings.attributionAppToken = "k3y9token0ab";
  LaunchWithSdks();
  EXPECT_EQ(social_.initRequests(), 1);
  EXPECT_EQ(social_.activations(), 1);
  EXPECT_EQ(crashes_.starts(), 1);
  ASSERT_TRUE(attribution_.started());
  EXPECT_EQ(attribution_.config().environment, sdk::AttributionEnvironment::Production);
  EXPECT_EQ(log.text().find("k3y9token0ab"), std::string::npos);

  social_.coverApp(true);
  const double before = time().time();
  Frames(30);
  EXPECT_EQ(time().time(), before) << "the game's time stands still under the SDK's screen";
  social_.coverApp(false);
  Frames(30);
  EXPECT_GT(time().time(), before);
}

}  // namespace
}  // namespace Tarnwick::Testing
