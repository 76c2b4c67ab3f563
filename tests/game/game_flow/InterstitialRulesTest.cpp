// When an interstitial shows at the end of a level: after enough deaths or enough passed levels (the death
// rule first, and only its count starts over), never while the gate after the last ad is still running.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/services/MoPubService.h"
#include "game/services/ads/AdNetwork.h"
#include "support/GameHarness.h"

namespace Tarnwick::Testing {
namespace {

using Views::GameController;

// Counts interstitials shown and reports each as shown; every other call is ignored.
class InterstitialCounter : public Services::AdNetwork {
 public:
  void InitializeSdk(const Services::AdSdkConfiguration&) override {}
  void LoadPluginsForAdUnits(const std::vector<std::string>&) override {}
  void CreateBanner(const std::string&, Services::BannerPosition) override {}
  void ShowBanner(const std::string&, bool) override {}
  void RequestInterstitialAd(const std::string&, const std::string&, const std::string&) override {}
  void ShowInterstitialAd(const std::string& id) override {
    ++shown;
    if (Events()) Events()->OnInterstitialShownEvent(id);
  }
  void RequestRewardedVideo(const std::string&, const Services::RewardedVideoRequest&) override {}
  void ShowRewardedVideo(const std::string&, const std::optional<std::string>&) override {}
  int shown = 0;
};

class InterstitialRules : public GameHarness {
 protected:
  GameController& Start() {
    GameController& gc = Launch();
    network.Events()->OnSdkInitializedEvent("");
    network.Events()->OnInterstitialLoadedEvent("");
    gc.deathCountInter = 3;
    gc.levelCountInter = 2;
    gc.showInterAfterGameOver = 1;
    gc.showInterAfterLevels = 1;
    gc.timeBetweenInters = 30.0f;
    gc.adTimer = 0.0f;
    return gc;
  }
  // The harness owns it, so it outlives every run the test launches.
  InterstitialCounter& network = UseAdNetwork<InterstitialCounter>();
};

TEST_F(InterstitialRules, TheDeathRuleComesFirstAndOnlyTheCountThatShowedStartsOver) {
  struct Case {
    const char* name;
    int deaths, passes, afterGameOver, afterLevels;
    bool shows;
    int deathsAfter, passesAfter;
  };
  const Case cases[] = {
      {"both thresholds reached", 3, 2, 1, 1, true, 0, 2},
      {"both beyond their thresholds", 5, 9, 1, 1, true, 0, 9},
      {"deaths only", 3, 1, 1, 1, true, 0, 1},
      {"passed levels only", 2, 2, 1, 1, true, 2, 0},
      {"one below both", 2, 1, 1, 1, false, 2, 1},
      {"deaths reached, their rule off", 3, 1, 0, 1, false, 3, 1},
      {"both reached, the death rule off", 3, 2, 0, 1, true, 3, 0},
      {"both reached, the level rule off", 3, 2, 1, 0, true, 0, 2},
      {"passed levels reached, their rule off", 0, 2, 1, 0, false, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    network.shown = 0;
    GameController& gc = Start();
    gc.deathCount = c.deaths;
    gc.levelPassCount = c.passes;
    gc.showInterAfterGameOver = c.afterGameOver;
    gc.showInterAfterLevels = c.afterLevels;
    gc.AttemptToShowInterstitial();
    EXPECT_EQ(network.shown, c.shows ? 1 : 0);
    EXPECT_EQ(gc.deathCount, c.deathsAfter);
    EXPECT_EQ(gc.levelPassCount, c.passesAfter);
    EXPECT_FLOAT_EQ(gc.adTimer, c.shows ? 30.0f : 0.0f) << "the gate starts with a shown interstitial";
  }
}

TEST_F(InterstitialRules, NothingShowsAndNothingResetsWhileTheGateRunsAndItShowsAgainOnceItHasPassed) {
  GameController& gc = Start();
  gc.deathCount = 3;
  gc.levelPassCount = 2;
  gc.AttemptToShowInterstitial();
  ASSERT_EQ(network.shown, 1);
  EXPECT_EQ(analytics->count("First_Interstitial_Impression"), 1);

  gc.deathCount = 4;
  time().setTimeScale(0.5f);  // the gate counts real seconds, not game time
  Frames(60 * 29);            // 29 of its 30 seconds
  for (int attempt = 0; attempt < 3; ++attempt) gc.AttemptToShowInterstitial();
  EXPECT_EQ(network.shown, 1);
  EXPECT_EQ(gc.deathCount, 4);
  EXPECT_EQ(gc.levelPassCount, 2);

  Frames(61);
  network.Events()->OnInterstitialLoadedEvent("");  // the next one, asked for when the first was shown
  gc.AttemptToShowInterstitial();
  EXPECT_EQ(network.shown, 2);
  EXPECT_EQ(gc.deathCount, 0);
  EXPECT_EQ(gc.levelPassCount, 2);
  EXPECT_EQ(analytics->count("First_Interstitial_Impression"), 1) << "only the first one is an event";
}

// The first impression of an install is counted when an interstitial is on screen, not at an attempt that
// found none loaded (the attempt still takes its count and starts the gate).
TEST_F(InterstitialRules, AnAttemptWithNothingLoadedIsNoImpressionAndTheFirstShownOneIsCountedAndSaved) {
  GameController& gc = Launch();
  network.Events()->OnSdkInitializedEvent("");
  gc.deathCountInter = 3;
  gc.levelCountInter = 2;
  gc.showInterAfterLevels = 1;
  gc.timeBetweenInters = 0.0f;
  gc.levelPassCount = 2;
  gc.AttemptToShowInterstitial();
  EXPECT_EQ(network.shown, 0) << "nothing was loaded";
  EXPECT_EQ(gc.levelPassCount, 0);
  EXPECT_FALSE(gc.firstInterShowed);
  EXPECT_EQ(analytics->count("First_Interstitial_Impression"), 0);
  Frames(1);
  EXPECT_FALSE(saveFile->Load().data.firstInterShowed);

  network.Events()->OnInterstitialLoadedEvent("");
  gc.levelPassCount = 2;
  gc.AttemptToShowInterstitial();
  EXPECT_EQ(network.shown, 1);
  EXPECT_TRUE(gc.firstInterShowed);
  EXPECT_EQ(analytics->count("First_Interstitial_Impression"), 1);
  EXPECT_TRUE(saveFile->Load().data.firstInterShowed);
}

}  // namespace
}  // namespace Tarnwick::Testing
