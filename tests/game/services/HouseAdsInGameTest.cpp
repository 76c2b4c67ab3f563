// The house ads in the whole game: the banner the start step asked for before it loaded, a full-screen ad
// that stops the game's time and sound until its close, the revive by video once per attempt, the coin
// reward, a video closed early, and a multiplied claim with no video to show.
#include <gtest/gtest.h>

#include "engine/audio/NullAudioOutput.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/scene/HouseAdStock.h"
#include "game/services/MoPubService.h"
#include "game/services/ads/HouseAdNetwork.h"
#include "game/ui/HouseAdOverlay.h"
#include "tests/game/gameplay/ScenarioFixture.h"

namespace Tarnwick::Testing {
namespace {

using Diff = LevelDifficulty;
using Services::HouseAdFormat;
using Services::HouseAdNetwork;
using Views::GameController;

class HouseAdsInGame : public ScenarioFixture {
 protected:
  static Services::HouseAdSettings Settings() {
    Services::HouseAdSettings s;
    s.loadSeconds = 0.5f;
    s.interstitialCloseSeconds = 3.0f;
    s.videoSeconds = 4.0f;
    return s;
  }
  // Every format fills: what is tested is the game's answer, not the luck of the draw.
  HouseAdNetwork& Network() {
    if (!network_) network_ = &UseAdNetwork<HouseAdNetwork>(Settings(), Scenes::HouseAdStock(*content), 7);
    return *network_;
  }
  GameController& Start(int levelIndex = 2) {
    Network();
    GameController& gc = StartAt(levelIndex, {Diff::Empty, Diff::Empty}, 40);
    runtime().provide<eng::AudioOutput>(&audio);
    return gc;
  }
  Views::HouseAdOverlay& Overlay() {
    return *game().uiController->object().find("Ads")->getBehaviour<Views::HouseAdOverlay>();
  }
  bool VideoReady() {
    return RunUntil([this] { return game().moPubService->IsRewardVideoReady(); }, 2.0f);
  }
  // The player's tap on the close button, once it is up.
  bool PressClose() {
    eng::SceneObject* close = Overlay().closeButton;
    if (!close || !close->activeInHierarchy()) return false;
    close->getBehaviour<eng::ui::Button>()->click();
    return true;
  }
  // Watches the video for `seconds` of real time (the game's stands still) and closes it.
  void WatchVideoFor(float seconds) {
    ASSERT_NE(Network().Showing(), nullptr);
    ASSERT_EQ(Network().Showing()->format, HouseAdFormat::RewardedVideo);
    Frames(static_cast<int>(seconds * 60.0f));
    ASSERT_TRUE(PressClose());
    Frames(20);  // the close, then the reward check 0.1 s of game time later (at half speed behind a revive)
  }
  void DieWithOffer() {
    ASSERT_TRUE(RunUntil([this] { return Peeling(); }, 5.0f));
    game().EndGame();
    ASSERT_TRUE(game().inRestartMenu) << "a ready video makes the continue offer";
  }

  eng::NullAudioOutput audio;

 private:
  HouseAdNetwork* network_ = nullptr;
};

TEST_F(HouseAdsInGame, TheBannerTheStartStepAskedForShowsOnceItHasLoaded) {
  GameController& gc = Start();
  ASSERT_EQ(gc.showbanner, 1);
  ASSERT_FALSE(gc.moPubService->IsBannerReady()) << "the start step switched it before the load";
  EXPECT_FALSE(Overlay().banner->activeSelf());
  ASSERT_TRUE(RunUntil([&] { return gc.moPubService->IsBannerReady(); }, 2.0f));
  Frames(1);
  EXPECT_NE(Network().Banner(), nullptr);
  EXPECT_TRUE(Overlay().banner->activeSelf());
}

TEST_F(HouseAdsInGame, AFullScreenAdStopsTimeAndSoundUntilItsDelayedCloseIsPressed) {
  GameController& gc = Start();
  ASSERT_TRUE(RunUntil([&] { return gc.moPubService->IsInterstitialReady(); }, 2.0f));
  audio.setMuted(false);
  gc.levelPassCount = gc.levelCountInter;
  gc.showInterAfterLevels = 1;
  gc.adTimer = 0.0f;
  gc.AttemptToShowInterstitial();
  Frames(2);
  EXPECT_TRUE(Overlay().screen->activeSelf());
  EXPECT_FALSE(Overlay().banner->activeSelf()) << "the banner steps aside for the full-screen ad";
  EXPECT_FLOAT_EQ(time().timeScale(), 0.0f);
  EXPECT_TRUE(audio.muted());
  EXPECT_TRUE(gc.firstInterShowed) << "counted when it is on screen";
  const double gameTime = Now();

  Frames(170);  // not yet the three seconds of its close button
  EXPECT_FALSE(PressClose());
  Frames(12);
  EXPECT_DOUBLE_EQ(Now(), gameTime) << "the game's time stood still";
  ASSERT_TRUE(PressClose());
  Frames(1);
  EXPECT_FALSE(Overlay().screen->activeSelf());
  EXPECT_FLOAT_EQ(time().timeScale(), 1.0f);
  EXPECT_FALSE(audio.muted());
  EXPECT_GT(Now(), gameTime);
}

TEST_F(HouseAdsInGame, ARevivedAttemptIsNotOfferedASecondVideoAndAVideoClosedEarlyEndsTheRun) {
  GameController& gc = Start();
  ASSERT_TRUE(VideoReady());
  DieWithOffer();
  gc.AttemptToShowVideoAd();
  WatchVideoFor(4.1f);
  EXPECT_EQ(gc.reviveCount, 1);
  EXPECT_TRUE(gc.vidWatched);
  EXPECT_NE(gc.gameState, GameState::Over);
  EXPECT_FLOAT_EQ(time().timeScale(), 1.0f);
  EXPECT_EQ(Saved().reviveCount, 1);

  ASSERT_TRUE(VideoReady()) << "the next video loads after the close";
  ASSERT_TRUE(RunUntil([this] { return Peeling(); }, 5.0f));
  gc.EndGame();
  EXPECT_FALSE(gc.inRestartMenu) << "one revive per attempt";
  EXPECT_EQ(gc.gameState, GameState::Over);

  gc.Reset();
  DieWithOffer();
  gc.AttemptToShowVideoAd();
  WatchVideoFor(1.0f);
  EXPECT_EQ(gc.reviveCount, 1) << "closed early: no reward";
  EXPECT_EQ(gc.gameState, GameState::Over);
}

TEST_F(HouseAdsInGame, TheCoinVideoPaysOnlyWhenWatchedToTheEnd) {
  GameController& gc = Start();
  gc.coinRewardForAd = 100;
  ASSERT_TRUE(VideoReady());
  gc.WatchRewardCoinAd();
  WatchVideoFor(1.0f);
  EXPECT_EQ(gc.coins, 40);
  EXPECT_TRUE(gc.canWatchRewardVid) << "closed early: the button comes back";
  EXPECT_TRUE(gc.uiController->coinRewardAdButton->activeSelf());

  ASSERT_TRUE(VideoReady());
  gc.WatchRewardCoinAd();
  WatchVideoFor(4.1f);
  EXPECT_EQ(gc.coins, 140);
  EXPECT_FALSE(gc.canWatchRewardVid);
  EXPECT_EQ(Saved().coins, 140);
}

// A multiplied claim whose video cannot be shown (none is ready: there is no network at all here) pays the
// plain claim rather than closing the panel and paying nothing.
class ClaimWithoutVideo : public ScenarioFixture {};

TEST_F(ClaimWithoutVideo, TheMultipliedClaimPaysThePlainClaim) {
  GameController& gc = StartAt(1, {Diff::Empty, Diff::Empty}, 40, 2);
  ASSERT_TRUE(PlayToClaimPanel());
  ASSERT_FALSE(gc.moPubService->IsRewardVideoReady());
  gc.levelController->WatchAdToMultiplyReward();
  EXPECT_FALSE(gc.uiController->claimPanel->activeSelf());
  ASSERT_TRUE(RunUntil([&] { return gc.coins != 40; }, 2.0f)) << "nothing was paid";
  EXPECT_EQ(gc.coins, 40 + 125) << "the plain reward, café 0 adds nothing";
  EXPECT_EQ(gc.claimMultiplier, 3) << "a plain claim raises the multiplier";
  EXPECT_EQ(gc.level, 2);
}

}  // namespace
}  // namespace Tarnwick::Testing
