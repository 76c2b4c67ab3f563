// Rewarded videos toward a skin, through the game's one video gateway: three watched with the test ad
// network earn the skin and it is still owned after a restart; no video ready, or a video that fails,
// changes nothing but the wait.
#include <gtest/gtest.h>

#include <functional>

#include "game/services/MoPubService.h"
#include "game/services/ads/TestAdNetwork.h"
#include "game/shop/ShopDetails.h"
#include "tests/game/shop/ShopFixture.h"

namespace Tarnwick::Testing {
namespace {

using Views::GameController;

// The network is chosen while the fixture is constructed, so it is in place before a test body
// calls LaunchWithShop for the first time. Loading and playing a video take frames, which is why
// these tests wait for a condition with an upper limit of frames.
class ShopVideo : public ShopHarness {
 protected:
  bool RunUntil(const std::function<bool()>& done, int maxFrames) {
    // The condition is checked before each frame, so one that already holds costs no frame. The
    // check after the loop also counts a condition met on the very last frame.
    for (int i = 0; i < maxFrames && !done(); ++i) Frames(1);
    return done();
  }
  // The harness owns it, so it outlives every run the test launches.
  Services::TestAdNetwork& network = UseAdNetwork<Services::TestAdNetwork>();
};

TEST_F(ShopVideo, ThreeWatchedVideosEarnTheSkinAndItIsStillOwnedAfterARestart) {
  GameController& gc = LaunchWithShop();
  const int showtime = SkinWith(UnlockCondition::Ad);
  const auto at = static_cast<std::size_t>(showtime);
  ASSERT_EQ(Skin(showtime).requiredValue, 3);
  OpenShop();
  Frames(1);
  TapSkin(showtime);
  EXPECT_TRUE(Shown(panel->_watchAdView));

  for (int video = 1; video <= 3; ++video) {
    SCOPED_TRACE("video " + std::to_string(video));
    // The wait is inside the loop because every round needs a video that is ready, not only the
    // first.
    ASSERT_TRUE(RunUntil([&] { return gc.moPubService->IsRewardVideoReady(); }, 120));
    panel->WatchAdsClicked();
    // This has to hold before the wait below. If no video had started, that wait would end at once
    // and look like a finished one.
    ASSERT_TRUE(panel->_waitingCallback);
    panel->WatchAdsClicked();  // refused while the first one runs
    ASSERT_TRUE(RunUntil([&] { return !panel->_waitingCallback; }, 200));
    EXPECT_EQ(gc.watchedAdsCount[at], video);
    EXPECT_EQ(Saved().watchedAdsCount->at(at), video) << "every video is saved";
    EXPECT_EQ(gc.unlockedPeelers[at], video == 3);
    EXPECT_EQ(Saved().unlockedPeelers->at(at), video == 3);
    // The count runs on over all rounds, so the values expected are 0, 0 and 1.
    EXPECT_EQ(BuySounds(), video == 3 ? 1 : 0) << "the unlock sounds like a purchase";
    // The third video makes the skin owned, and the panel then offers Play in place of the
    // progress.
    if (video < 3) {
      EXPECT_EQ(panel->_progressText->text(), std::to_string(video) + "/3");
    }
  }
  EXPECT_EQ(panel->ShownSkin()->action, Views::Shop::SkinAction::Play);
  EXPECT_FALSE(Shown(panel->_watchAdView));
  EXPECT_TRUE(skinTiles[at]->Look().tick);
  EXPECT_TRUE(gc.firstVidStarted) << "the videos went through the game's gateway";

  // This starts a second run from what was saved. From here on only the new controller is used;
  // the skin's index stays valid because it is a plain number.
  GameController& again = LaunchWithShop();
  EXPECT_TRUE(again.unlockedPeelers[at]);
  EXPECT_EQ(again.watchedAdsCount[at], 3);
  OpenShop();
  Frames(1);
  EXPECT_EQ(skinTiles[at]->Look().background, content->shopColors.BgUnlockedColor);
}

TEST_F(ShopVideo, WithNoVideoReadyNothingChangesAndThePlayerMayTapAgain) {
  GameController& gc = LaunchWithShop();  // the default build's network: nothing ever loads
  const int showtime = SkinWith(UnlockCondition::Ad);
  OpenShop();
  Frames(1);
  TapSkin(showtime);
  const Views::Shop::SkinDetail before = *panel->ShownSkin();
  for (int tap = 0; tap < 2; ++tap) {
    panel->WatchAdsClicked();
    EXPECT_FALSE(panel->_waitingCallback);
  }
  // These frames give a late callback time to arrive before the counters are compared.
  Frames(200);
  EXPECT_EQ(gc.watchedAdsCount[static_cast<std::size_t>(showtime)], 0);
  EXPECT_EQ(panel->ShownSkin()->progressText, before.progressText);
  EXPECT_TRUE(Shown(panel->_watchAdView));
  EXPECT_FALSE(gc.firstVidStarted);
}

TEST_F(ShopVideo, AFailedVideoOnlyEndsTheWait) {
  GameController& gc = LaunchWithShop();
  const int showtime = SkinWith(UnlockCondition::Ad);
  OpenShop();
  Frames(1);
  TapSkin(showtime);
  // The load event is raised by hand, so the test needs no wait for the network and decides itself
  // how the video ends.
  gc.moPubService->OnRewardedVideoLoadedEvent("unit");
  panel->WatchAdsClicked();
  ASSERT_TRUE(panel->_waitingCallback);
  const int savedBefore = Saved().watchedAdsCount->at(static_cast<std::size_t>(showtime));
  // The close event comes without a reward event before it, which is what makes the video a failed
  // one.
  gc.moPubService->OnRewardedVideoClosedEvent("unit");  // closed early: no reward
  ASSERT_TRUE(RunUntil([&] { return !panel->_waitingCallback; }, 60));
  EXPECT_EQ(gc.watchedAdsCount[static_cast<std::size_t>(showtime)], 0);
  EXPECT_EQ(Saved().watchedAdsCount->at(static_cast<std::size_t>(showtime)), savedBefore);
  EXPECT_EQ(BuySounds(), 0);
}

TEST_F(ShopVideo, OnlyAnAdSkinThatIsNotOwnedStartsAVideo) {
  GameController& gc = LaunchWithShop();
  OpenShop();
  Frames(1);
  // A video has to be ready first. Otherwise both presses would be refused for lack of one,
  // whatever the skin.
  ASSERT_TRUE(RunUntil([&] { return gc.moPubService->IsRewardVideoReady(); }, 120));
  TapSkin(SkinWith(UnlockCondition::Level));
  panel->WatchAdsClicked();
  EXPECT_FALSE(panel->_waitingCallback);
  const int showtime = SkinWith(UnlockCondition::Ad);
  // The skin still has its Ad condition, so only the ownership can stop this press.
  gc.unlockedPeelers[static_cast<std::size_t>(showtime)] = true;
  TapSkin(showtime);
  panel->WatchAdsClicked();
  EXPECT_FALSE(panel->_waitingCallback);
  EXPECT_TRUE(gc.moPubService->IsRewardVideoReady()) << "no video was used";
}

}  // namespace
}  // namespace Tarnwick::Testing
