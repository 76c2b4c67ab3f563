// The start-up command: the session record across launches and the remote-configuration defaults it
// builds from the advertising configuration and hands to the handler.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/commands/StartAppCommand.h"
#include "game/persistence/GameUtils.h"
#include "game/services/FirebaseRemoteConfigHandler.h"
#include "game/services/MoPubConfig.h"
#include "tests/game/core/GameSceneFixture.h"

namespace Tarnwick::Testing {
namespace {

using Commands::StartAppCommand;
using Services::FirebaseRemoteConfigHandler;
using Services::MoPubConfig;

// Every pacing field a different number, so a key wired to the wrong field shows.
MoPubConfig DistinctConfig() {
  MoPubConfig c;
  c.bannerRequestAttempt = 1;
  c.interstitialRequestAttempt = 2;
  c.videoRequestAttempt = 3;
  c.bannerRequestPeriod = 4;
  c.interstitialRequestPeriod = 5;
  c.videoRequestPeriod = 6;
  c.timeBetweenInterstitials = 7;
  c.levelPassCountBeforeInterstitials = 8;
  c.showInterstitialsAfterLevels = 9;
  c.deathCountBeforeInterstitials = 10;
  c.showInterstitialsAfterGameOver = 11;
  c.showBanner = 12;
  c.showCoinRewardAd = 13;
  c.coinRewardForAd = 14;
  return c;
}

const std::vector<std::pair<std::string, std::int64_t>> kExpectedDefaults{
    {"banner_request_attempts", 1},
    {"inter_request_attempts", 2},
    {"vid_request_attempts", 3},
    {"banner_request_period", 4},
    {"inter_request_period", 5},
    {"vid_request_period", 6},
    {"time_between_inter", 7},
    {"level_count_before_inter", 8},
    {"show_inter_after_level", 9},
    {"death_count_before_inter", 10},
    {"show_inter_after_game_over", 11},
    {"show_banner", 12},
    {"show_coin_reward_ad", 13},
    {"reward_coin_amount", 14},
    {"firstSes_show_inter_after_level", 9},
    {"firstSes_show_inter_after_game_over", 11},
    {"firstSes_death_count_before_inter", 10},
    {"firstSes_level_count_before_inter", 8},
    {"firstSes_time_between_inter", 7},
};

TEST(StartAppCommandDefaults, NineteenWholeNumberKeysInTableOrderFromTheConfig) {
  const auto defaults = StartAppCommand::BuildDefaults(DistinctConfig());
  std::vector<std::pair<std::string, std::int64_t>> got;
  for (const auto& [key, value] : defaults) {
    ASSERT_TRUE(std::holds_alternative<std::int64_t>(value)) << key << " is not a whole number";
    got.emplace_back(key, std::get<std::int64_t>(value));
  }
  EXPECT_EQ(got, kExpectedDefaults);
}

using StartAppCommandTest = GameSceneTest;

TEST_F(StartAppCommandTest, FirstLaunchCountsTwoSessionsAndRecordsTheDateWhichLaterLaunchesKeep) {
  EXPECT_FALSE(prefs.hasKey("session_count"));
  Launch();
  EXPECT_EQ(prefs.getInt("session_count"), 2);
  const std::string registered = prefs.getString("register_date");
  EXPECT_FALSE(registered.empty());
  EXPECT_EQ(GameUtils::ParseRegisterDate(registered), clock.localSecondsSinceEpoch());

  Quit();
  clock.advance(26 * 3600.0);
  Launch();
  EXPECT_EQ(prefs.getInt("session_count"), 3);
  EXPECT_EQ(prefs.getString("register_date"), registered);
}

TEST_F(StartAppCommandTest, HandlerServesTheConfiguredDefaultsOnceTheStartHasRun) {
  *moPubConfig = DistinctConfig();
  Launch();
  frame();
  frame();
  auto handler = binder().get<FirebaseRemoteConfigHandler>();
  ASSERT_TRUE(handler->IsInitialized());
  for (const auto& [key, value] : kExpectedDefaults) EXPECT_EQ(handler->GetAsInt(key), value) << key;
  EXPECT_FLOAT_EQ(handler->GetAsFloat("time_between_inter"), 7.0f);
}

TEST_F(StartAppCommandTest, MissingAdvertisingConfigIsLoggedAndTheNewAssetValuesServe) {
  moPubConfig = nullptr;
  Launch();
  frame();
  frame();
  auto handler = binder().get<FirebaseRemoteConfigHandler>();
  EXPECT_EQ(handler->GetAsInt("time_between_inter"), 90000);
  EXPECT_EQ(handler->GetAsInt("reward_coin_amount"), 100);
  EXPECT_EQ(handler->GetAsInt("show_banner"), 1);
  EXPECT_NE(log.text().find("no advertising configuration"), std::string::npos) << log.text();
  EXPECT_EQ(prefs.getInt("session_count"), 2);  // the rest of the start went ahead
}

}  // namespace
}  // namespace Tarnwick::Testing
