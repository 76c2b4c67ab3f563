// The launch-time SDKs: the social SDK started once and told of each activation, its screens pausing
// the game and showing it again at full speed; the attribution SDK started in production with the build's
// token, which never reaches the log; the crash reporter started by its own component.
#include <gtest/gtest.h>

#include "game/config/GameSettings.h"
#include "game/sdk_init/AdjustInit.h"
#include "game/sdk_init/FacebookInit.h"
#include "sdk/launch/LaunchSdks.h"
#include "tests/game/core/GameSceneFixture.h"

namespace Tarnwick::Testing {
namespace {

// Runs the components that start the launch SDKs against SDK objects the fixture itself owns.
// LaunchWithComponents puts the four objects into the runtime before the root is built, adds the
// three components afterwards and runs one frame. Because the SDKs belong to the fixture and not
// to the scene, their counters carry over from one launch to the next within a test. Failure
// switches and tokens therefore have to be set before the launch they should affect.
class SdkInitTest : public GameSceneTest {
 protected:
  void LaunchWithComponents() {
    beforeRoot = [this](eng::Scene& s) {
      s.runtime().provide<sdk::SocialSdk>(&social_);
      s.runtime().provide<sdk::AttributionSdk>(&attribution_);
      s.runtime().provide<sdk::CrashReporter>(&crashes_);
      s.runtime().provide<const Config::GameSettings>(&settings_);
    };
    afterRoot = [](eng::Scene& s) {
      auto& sdks = s.createObject("Sdks");
      sdks.addBehaviour<FacebookInit>();
      sdks.addBehaviour<AdjustInit>();
      sdks.addBehaviour<FabricInit>();
    };
    Launch();
    frame();
  }
  sdk::SocialSdk social_;
  sdk::AttributionSdk attribution_;
  sdk::CrashReporter crashes_;
  Config::GameSettings settings_;
};

TEST_F(SdkInitTest, TheSocialSdkStartsOnceAndEveryLaterWakeOnlyReportsAnActivation) {
  LaunchWithComponents();
  EXPECT_TRUE(social_.isInitialized());
  EXPECT_EQ(social_.initRequests(), 1);
  EXPECT_EQ(social_.activations(), 1);
  // The second launch builds new components around the same social_ object, so an unchanged
  // initRequests shows that the SDK's own state decides whether to start it.
  LaunchWithComponents();
  EXPECT_EQ(social_.initRequests(), 1);
  EXPECT_EQ(social_.activations(), 2);
}

TEST_F(SdkInitTest, AFailedSocialStartIsLoggedAndTheGameGoesOn) {
  social_.failInitialization(true);
  LaunchWithComponents();
  EXPECT_EQ(social_.activations(), 0);
  EXPECT_NE(log.text().find("Facebook couldn't initalized"), std::string::npos) << log.text();
}

TEST_F(SdkInitTest, TheSocialSdksScreensStopTheGameAndItResumesAtFullSpeedEvenFromSlowMotion) {
  LaunchWithComponents();
  // Half speed makes the two possible answers differ: restoring the earlier scale would give 0.5,
  // while the expected resume gives 1.0.
  runtime().time().setTimeScale(0.5f);
  social_.coverApp(true);
  EXPECT_EQ(runtime().time().timeScale(), 0.0f);
  social_.coverApp(false);
  EXPECT_EQ(runtime().time().timeScale(), 1.0f);
}

TEST_F(SdkInitTest, AttributionStartsInProductionWithTheTokenAtInfoLevelAndTheTokenIsNeverLogged) {
  settings_.attributionAppToken = "abc123def456";
  LaunchWithComponents();
  ASSERT_TRUE(attribution_.started());
  EXPECT_EQ(attribution_.config().appToken, "abc123def456");
  EXPECT_EQ(attribution_.config().environment, sdk::AttributionEnvironment::Production);
  EXPECT_TRUE(attribution_.config().allowSuppressLogLevel);
  EXPECT_EQ(attribution_.config().logLevel, 3);
  EXPECT_EQ(log.text().find("abc123def456"), std::string::npos);
  EXPECT_EQ(crashes_.starts(), 1);
}

TEST_F(SdkInitTest, AMissingOrMalformedTokenLeavesAttributionOffWithoutShowingIt) {
  // In turn: empty, capitals in place of small letters, five characters, and thirteen characters
  // where the accepted token has twelve.
  for (const char* token : {"", "ABC123DEF456", "tok9x", "abc123def4567"}) {
    SCOPED_TRACE(token);
    settings_.attributionAppToken = token;
    // Assigning a new value resets started() but keeps the object's address, which is what the
    // launch provides.
    attribution_ = sdk::AttributionSdk();
    LaunchWithComponents();
    EXPECT_FALSE(attribution_.started());
    // Searching for an empty string always matches at position 0, so the log check would fail for
    // the empty token.
    if (*token) {
      EXPECT_EQ(log.text().find(token), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace Tarnwick::Testing
