// The game flow: first opening, death, continue offer, game over, reset, revive, the frenzy
// trigger, taps, session events, consecutive days and the shop's spending and quick play.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/gameplay/KnifeMove.h"
#include "game/gameplay/LevelController.h"
#include "game/persistence/GameUtils.h"
#include "game/services/MoPubService.h"
#include "game/shop/EnvironmentController.h"
#include "game/ui/UIController.h"
#include "support/GameHarness.h"

namespace Tarnwick::Testing {
namespace {

using Views::GameController;

// Drives a launched game frame by frame: the tests set counters and states on the controller
// directly, then read the outcome from the canvas animator, the time scale, the recorded analytics
// and the save file.
class GameFlow : public GameHarness {
 protected:
  eng::Animator& canvas() { return *game().uiController->canvasAnim; }
  // Raises the service's loaded callback by hand, so a rewarded video counts as ready without
  // waiting for an ad network.
  void VideoReady() { game().moPubService->OnRewardedVideoLoadedEvent("unit"); }
  // Runs frames until the level's first fruit is in play (its obstacle has grown in).
  void StartPeeling() {
    // The cap of 600 frames, ten seconds at 60 a second, turns a flow that never reaches Peeling
    // into a failed assertion instead of an endless loop. The assertion leaves only this helper;
    // the calling test goes on.
    for (int i = 0; i < 600 && game().gameState != GameState::Peeling; ++i) Frames(1);
    ASSERT_EQ(game().gameState, GameState::Peeling);
  }
  Views::SaveData Saved() { return saveFile->Load().data; }
};

TEST_F(GameFlow, FirstOpeningSkipsTheMenuAndLaterOpeningsShowIt) {
  GameController& first = Launch();
  EXPECT_FALSE(first.atShopButton);
  EXPECT_EQ(canvas().triggerCount("firstShopTrigger"), 0);
  EXPECT_TRUE(first.firstOpenComplete);

  GameController& second = Launch();
  EXPECT_TRUE(second.atShopButton);
  EXPECT_EQ(canvas().triggerCount("firstShopTrigger"), 1);
}

// The level is left at its fresh-install value, which is what rules out the continue offer; the
// tests that expect the offer raise it to 2 or 3 first.
TEST_F(GameFlow, DeathOnTheFirstLevelIsGameOverEvenWithAVideoReady) {
  GameController& gc = Launch();
  VideoReady();
  StartPeeling();
  gc.EndGame();
  EXPECT_EQ(gc.gameState, GameState::Over);
  EXPECT_FALSE(gc.inRestartMenu);
  EXPECT_EQ(gc.deathCount, 1);
  EXPECT_FLOAT_EQ(time().timeScale(), 0.5f);
  EXPECT_TRUE(canvas().getBool("game over"));
  EXPECT_EQ(analytics->count("Level_Failed"), 1);
}

TEST_F(GameFlow, UntouchedContinueOfferEndsInGameOverAfterThreeRealSeconds) {
  GameController& gc = Launch();
  gc.level = 3;
  gc.score = 7;
  VideoReady();
  StartPeeling();
  gc.EndGame();
  ASSERT_TRUE(gc.inRestartMenu);
  EXPECT_EQ(gc.gameState, GameState::Idle);
  EXPECT_TRUE(canvas().getBool("restart"));
  EXPECT_FLOAT_EQ(time().timeScale(), 0.5f);

  // At half speed these frames are only 1.42 s of game time, so a fill of about 0.056 holds only
  // if the countdown ignores the time scale. 15 more frames make 3.08 real seconds, just past the
  // end.
  Frames(170);  // 2.83 real seconds, at half speed
  EXPECT_TRUE(gc.inRestartMenu);
  EXPECT_NEAR(gc.uiController->continueFill->fillAmount(), (3.0f - 170 * kFrame) / 3.0f, 1e-3f);
  Frames(15);
  EXPECT_FALSE(gc.inRestartMenu);
  EXPECT_EQ(gc.gameState, GameState::Over);
  EXPECT_EQ(gc.deathCount, 1);
  EXPECT_EQ(gc.score, 7) << "the countdown's game over leaves the score alone";
  EXPECT_EQ(Saved().level, 3) << "the progress was saved";
}

TEST_F(GameFlow, ReviveAllowsOneContinuePerAttemptAndResetRestoresIt) {
  GameController& gc = Launch();
  gc.level = 2;
  VideoReady();
  StartPeeling();
  gc.EndGame();
  ASSERT_TRUE(gc.inRestartMenu);

  gc.inRestartMenu = false;  // the offer's video played to the end
  gc.Revive();
  EXPECT_FLOAT_EQ(time().timeScale(), 1.0f);
  EXPECT_TRUE(gc.vidWatched);
  EXPECT_TRUE(canvas().getBool("in game"));
  EXPECT_TRUE(Saved().firstVidFinished);
  EXPECT_EQ(analytics->count("First_Rewarded_Finished"), 1);

  // The state is forced because the next death has to start from Peeling. The video is still
  // ready, so it is vidWatched, set by Revive, that bars another offer.
  gc.gameState = GameState::Peeling;  // the knife touches the obstacle again in the same attempt
  gc.EndGame();
  EXPECT_EQ(gc.gameState, GameState::Over) << "no second continue in the same attempt";

  const int layoutsBefore = gc.gameCount;
  const int vibrationsBefore = haptics.vibrations;
  gc.Reset();
  EXPECT_EQ(gc.gameState, GameState::Idle);
  EXPECT_TRUE(gc.atShopButton);
  EXPECT_FALSE(gc.vidWatched);
  EXPECT_FLOAT_EQ(time().timeScale(), 1.0f);
  EXPECT_EQ(gc.gameCount, layoutsBefore + 1) << "the same level is laid out again";
  EXPECT_EQ(haptics.vibrations, vibrationsBefore + 1);

  // No second video is loaded for this attempt, so the renewed offer comes from Reset clearing
  // vidWatched and not from a newly ready ad.
  StartPeeling();
  gc.EndGame();
  EXPECT_TRUE(gc.inRestartMenu) << "a new attempt may be revived again";
}

TEST_F(GameFlow, ResetOutsideGameOverDoesNothing) {
  GameController& gc = Launch();
  StartPeeling();
  const int layouts = gc.gameCount;
  gc.Reset();
  EXPECT_EQ(gc.gameState, GameState::Peeling);
  EXPECT_EQ(gc.gameCount, layouts);
}

TEST_F(GameFlow, OnlyTheFirstFourFailuresOfALaunchAreCounted) {
  GameController& gc = Launch();
  // No video is made ready, so each EndGame goes straight to game over, the state Reset needs to
  // start the next round. Failures 5 and 6 still log Level_Failed, but no Fail_Count event.
  for (int i = 0; i < 6; ++i) {
    StartPeeling();
    gc.EndGame();
    gc.Reset();
  }
  EXPECT_EQ(analytics->count("Level_Failed"), 6);
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(analytics->count("Fail_Count_" + std::to_string(n) + "_in_a_session"), 1);
  EXPECT_EQ(analytics->count("Fail_Count_5_in_a_session"), 0);
  EXPECT_EQ(analytics->count("Fail_Count_6_in_a_session"), 0);
}

TEST_F(GameFlow, FrenzyStartsAtThirtyPercentOfThePeelLeft) {
  struct Case {
    int peelCount, left;
    bool frenzy;
  };
  // 30% of 60 is 18, so 18 pieces left start the frenzy and 19 do not. 30% of 61 is 18.3, which
  // still puts 18 inside and 19 outside.
  for (Case c : {Case{60, 19, false}, Case{60, 18, true}, Case{61, 19, false}, Case{61, 18, true}}) {
    GameController& gc = Launch();
    StartPeeling();
    gc.PeelCount(c.peelCount);
    gc.peelCounter = c.left;
    Frames(1);
    EXPECT_EQ(gc.gameState == GameState::Idle, c.frenzy) << c.peelCount << " pieces, " << c.left << " left";
  }
  // The frenzy hands the counter back once the last piece is off.
  GameController& gc = *GameController::Instance;
  // This goes on with the run of the last case, so that case must be one that starts a frenzy.
  gc.peelCounter = 0;
  Frames(1);
  EXPECT_EQ(gc.peelCounter, gc.PeelCount());
  EXPECT_FALSE(gc.knifeMove->_isDown) << "the next fruit's hand-over raised the knife";
}

TEST_F(GameFlow, TapSwitchesToThePlayingScreenUnlessItLandsOnAButton) {
  struct Button : eng::ui::HitTarget {
    bool hitTest(glm::vec2 p) const override { return p.x < 100.0f && p.y < 100.0f; }
  } button;
  GameController& gc = Launch();
  auto& events = runtime().activeScene()->createObject("EventSystem").addBehaviour<eng::ui::EventSystem>();
  events.addTarget(&button);
  StartPeeling();
  // A first opening leaves this false, so it is set by hand to make the tap's effect visible.
  gc.atShopButton = true;

  runtime().input().setPointer(true, {50.0f, 50.0f});
  Frames(1);
  EXPECT_FALSE(canvas().getBool("in game"));
  EXPECT_TRUE(gc.atShopButton);

  // The pointer is let go for a frame so that the next press is a new tap and not the same one
  // dragged off the button.
  runtime().input().setPointer(false, {50.0f, 50.0f});
  Frames(1);
  runtime().input().setPointer(true, {300.0f, 500.0f});
  Frames(1);
  EXPECT_TRUE(canvas().getBool("in game"));
  EXPECT_FALSE(gc.atShopButton);
}

TEST_F(GameFlow, SessionTimeEventsCountRealSecondsOncePerFrameAtMost) {
  Launch();
  time().setTimeScale(0.0f);  // the settings menu is open: real time still counts
  // 59 s stay below the one-minute mark and two more reach 61 s, with the time scale at zero
  // throughout.
  Frames(59, 1.0f);
  EXPECT_EQ(analytics->count("Session_Time_over_1min"), 0);
  Frames(2, 1.0f);
  EXPECT_EQ(analytics->count("Session_Time_over_1min"), 1);
  // One long frame past both marks logs only the first pending one.
  Launch();
  Frames(1, 200.0f);
  EXPECT_EQ(analytics->count("Session_Time_over_1min"), 1);
  EXPECT_EQ(analytics->count("Session_Time_over_3min"), 0);
  Frames(1);
  EXPECT_EQ(analytics->count("Session_Time_over_3min"), 1);
}

TEST_F(GameFlow, ConsecutiveDaysFollowTheLocalCalendar) {
  constexpr double kDay = 86400.0;
  Launch();
  EXPECT_EQ(game().currentDays, 1);
  struct Step {
    double advance;
    int currentDays, maxDays;
  };
  // Next day +1; same day unchanged; three days later unchanged (neither raised nor reset); next day +1.
  for (Step s : {Step{kDay, 2, 2}, Step{3600.0, 2, 2}, Step{3 * kDay, 2, 2}, Step{kDay, 3, 3}}) {
    // The launches fall on days D, D+1, D+1, D+4 and D+5, and the count goes 1, 2, 2, 2, 3. The
    // last rise needs the launch after the gap to store D+4 as the last session day, or D+5 would
    // not follow on from it.
    clock.advance(s.advance);
    Launch();
    EXPECT_EQ(game().currentDays, s.currentDays) << "after " << s.advance << " s";
    EXPECT_EQ(game().maxDays, s.maxDays);
    EXPECT_EQ(GameUtils::GetLastSessionDay(),
              static_cast<int>(static_cast<long long>(clock.localSecondsSinceEpoch()) / 86400));
    EXPECT_EQ(Saved().currentDays, s.currentDays);
  }
}

TEST_F(GameFlow, BuyingSpendsOnlyWhatThePlayerHas) {
  GameController& gc = Launch();
  gc.coins = 100;
  EXPECT_FALSE(gc.BuyItem(101));
  EXPECT_EQ(gc.coins, 100);
  EXPECT_TRUE(gc.BuyItem(100));
  EXPECT_EQ(gc.coins, 0);
  EXPECT_EQ(gc.uiController->moneyText->text(), "0");
}

TEST_F(GameFlow, QuickPlayAppliesOnlyOwnedItemsAndCafeZeroAlways) {
  GameController& gc = Launch();
  // Owned cafes are a list of indices, while owned peelers are flags by skin index. Cafe 0 is not
  // on the list and is applied all the same.
  gc.unlockedCafes = {2};
  gc.QuickPlayWithSelectedCafe(0);
  EXPECT_EQ(gc.lastCafeIndex, 0);
  EXPECT_EQ(analytics->count("cafe_selected0"), 1);
  gc.QuickPlayWithSelectedCafe(1);
  EXPECT_EQ(analytics->count("cafe_selected1"), 0);
  gc.QuickPlayWithSelectedCafe(2);
  EXPECT_EQ(gc.lastCafeIndex, 2);
  EXPECT_EQ(Saved().lastCafeIndex, 2);

  gc.QuickPlayWithSelectedPeeler(3);
  EXPECT_EQ(gc.lastPeelerIndex, 0) << "skin 3 is not owned";
  gc.unlockedPeelers[3] = true;
  gc.QuickPlayWithSelectedPeeler(3);
  EXPECT_EQ(gc.lastPeelerIndex, 3);
  EXPECT_EQ(analytics->count("peeler_selected_3"), 1);
  gc.QuickPlayWithSelectedPeeler(99);  // beyond the catalogue: refused, not a crash
  EXPECT_EQ(gc.lastPeelerIndex, 3);
}

TEST_F(GameFlow, SettingsMenuFreezesAndClosingResumesByState) {
  GameController& gc = Launch();
  gc.uiController->ToggleSettingsMenu(true);
  EXPECT_FLOAT_EQ(time().timeScale(), 0.0f);
  EXPECT_EQ(gc.gameState, GameState::Idle);
  // Closing the menu outside game over goes to Peeling at full speed, even though the state under
  // the menu was Idle.
  gc.uiController->ToggleSettingsMenu(false);
  EXPECT_EQ(gc.gameState, GameState::Peeling);
  EXPECT_FLOAT_EQ(time().timeScale(), 1.0f);

  gc.gameState = GameState::Over;
  gc.uiController->ToggleSettingsMenu(true);
  // Set once more so that closing is sure to find game over, whatever opening did to the state; it
  // must then keep it and return to half speed.
  gc.gameState = GameState::Over;
  gc.uiController->ToggleSettingsMenu(false);
  EXPECT_EQ(gc.gameState, GameState::Over);
  EXPECT_FLOAT_EQ(time().timeScale(), 0.5f);
}

TEST_F(GameFlow, VibrationSwitchShowsAndSavesItsState) {
  GameController& gc = Launch();
  ASSERT_TRUE(gc.vibOn);
  gc.uiController->ToggleVibration();
  EXPECT_EQ(gc.uiController->vibLean->phraseKey(), "VibrationOff");
  EXPECT_EQ(gc.uiController->vibImage->color(), gc.uiController->onOffColors[1]);
  EXPECT_FALSE(Saved().vibOn);
  // The new run has to show the saved switch on its label without another toggle.
  Launch();
  EXPECT_EQ(game().uiController->vibLean->phraseKey(), "VibrationOff");
}

}  // namespace
}  // namespace Tarnwick::Testing
