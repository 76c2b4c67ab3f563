// The rating flows on the whole game: the panel at the two moments, a rating of four or five stars
// handing the player to the store page a second later, lower ratings only closing the panel, one rating
// per run, and the 22-hour cooldown after the panel was closed without a rating.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/common/AutoplayBot.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/GameRoot.h"
#include "game/game_flow/RatePromptSettings.h"
#include "game/services/firebase/IFirebaseService.h"
#include "sdk/rate/NetworkProbe.h"
#include "sdk/rate/RatePrompt.h"
#include "sdk/support/LoopbackServer.h"
#include "support/GameHarness.h"

namespace Tarnwick::Testing {
namespace {

// Keeps the addresses instead of opening them and reports success, so a test can tell whether the
// store page was asked for.
class RecordingOpener : public eng::UrlOpener {
 public:
  bool open(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  std::vector<std::string> opened;
};

class ScoreRecorder : public Services::Firebase::IFirebaseService {
 public:
  void Init() override {}
  void LogEvent(const std::string& name, const std::vector<Services::Firebase::Parameter>& p) override {
    // An event without exactly one parameter named score is kept as -1, so a malformed report
    // fails the comparison instead of going unseen.
    if (name == "game_rate") scores.push_back(p.size() == 1 && p[0].name == "score" ? p[0].value : -1);
  }
  std::vector<std::int64_t> scores;
};

// The folder, clock, opener and network probe outlive a single Start, so calling Start again acts
// as a restart of the app with the same stored rating state.
class RatePromptFlowTest : public GameHarness {
 protected:
  // A run of the game scene as it ships: its rating panel with the five stars, its rate-prompt set-up.
  void Start() {
    Launch();
    prompt_ = std::make_unique<sdk::RatePrompt>(kept_.path(), "1.0", clock, opener_, network_);
    // Provided before the frames below run, since the game's set-up happens 0.05 s in and needs
    // the prompt by then.
    runtime().provide<sdk::RatePrompt>(prompt_.get());
    panel_ = game()._customRatePanel;
    ASSERT_NE(panel_, nullptr);
    ASSERT_EQ(game()._ratedStars.size(), 5u);
    game().FirebaseService = scores_;
    Frames(10);  // past the 0.05 s set-up
    ASSERT_TRUE(prompt_->isSetUp());
  }
  // Star `stars` of the panel, as a player taps it.
  void Tap(int stars) {
    eng::SceneObject* star = panel_->find("SafeArea/Panel/Face/Stars/Star" + std::to_string(stars));
    ASSERT_NE(star, nullptr);
    star->getBehaviour<eng::ui::Button>()->click();
  }
  void TapNotNow() {
    eng::SceneObject* button = panel_->find("SafeArea/Panel/Face/NotNowButton");
    ASSERT_NE(button, nullptr);
    button->getBehaviour<eng::ui::Button>()->click();
  }
  int LitStars() const {
    int lit = 0;
    for (auto* star : Views::GameController::Instance->_ratedStars) lit += star->object().activeSelf();
    return lit;
  }
  // The extra frame makes up for the cut to whole frames, so the full time has passed: 0.9 gives
  // 55 frames.
  void Seconds(float s) { Frames(static_cast<int>(s * 60.0f) + 1); }

  sdk::testing::TempFolder kept_;
  RecordingOpener opener_;
  sdk::FixedNetworkProbe network_{true};
  std::unique_ptr<sdk::RatePrompt> prompt_;
  std::shared_ptr<ScoreRecorder> scores_ = std::make_shared<ScoreRecorder>();
  eng::SceneObject* panel_ = nullptr;
};

TEST_F(RatePromptFlowTest, FourStarsLightUpReportAndOpenTheStorePageASecondLater) {
  Start();
  game().ShowRatePopup();
  ASSERT_TRUE(panel_->activeSelf());
  EXPECT_EQ(LitStars(), 0);
  Tap(4);
  EXPECT_EQ(LitStars(), 4);
  EXPECT_EQ(scores_->scores, std::vector<std::int64_t>{4});
  // 55 frames are 0.92 s, still short of the delay; the 13 after them make 1.13 s, past it.
  Seconds(0.9f);
  EXPECT_TRUE(opener_.opened.empty());
  Seconds(0.2f);
  EXPECT_EQ(opener_.opened, std::vector<std::string>{"market://details?id=com.tarnwick.peel"});
  EXPECT_FALSE(panel_->activeSelf());
}

TEST_F(RatePromptFlowTest, TwoStarsOnlyCloseThePanelAndASecondTapIsIgnored) {
  Start();
  game().ShowRatePopup();
  Tap(2);
  // The first rating stands: the later five must neither light more stars nor be reported, nor
  // lead to the store page.
  Tap(5);
  EXPECT_EQ(LitStars(), 2);
  Seconds(1.1f);
  EXPECT_EQ(scores_->scores, std::vector<std::int64_t>{2});
  EXPECT_TRUE(opener_.opened.empty());
  EXPECT_FALSE(panel_->activeSelf());
}

TEST_F(RatePromptFlowTest, NineCountsAsFiveStars) {
  Start();
  game().ShowRatePopup();
  // The panel has no ninth star, so the method is called directly; the value is held to five
  // before it is shown and reported.
  game().SendCustomRate(9);
  EXPECT_EQ(LitStars(), 5);
  EXPECT_EQ(scores_->scores, std::vector<std::int64_t>{5});
}

TEST_F(RatePromptFlowTest, AfterARatingThePanelNeverShowsAgainAlsoAfterARestart) {
  Start();
  game().ShowRatePopup();
  game().SendCustomRate(1);
  Seconds(1.1f);
  game().ShowRatePopup();
  EXPECT_FALSE(panel_->activeSelf());
  // 30 days is far past the 22-hour cooldown, so only the stored rating can still hold the panel
  // back.
  clock.advance(30 * 24 * 3600.0);
  Start();
  game().ShowRatePopup();
  EXPECT_FALSE(panel_->activeSelf());
}

TEST_F(RatePromptFlowTest, ClosingWithoutRatingHoldsThePanelBackFor22Hours) {
  Start();
  game().ShowRatePopup();
  TapNotNow();
  EXPECT_FALSE(panel_->activeSelf());
  EXPECT_EQ(game().gameState, GameState::Peeling);
  // 21.9 hours and a restart are still inside the cooldown; 0.2 more make 22.1 and end it within
  // the same run.
  clock.advance(21.9 * 3600.0);
  Start();
  game().ShowRatePopup();
  EXPECT_FALSE(panel_->activeSelf());
  clock.advance(0.2 * 3600.0);
  game().ShowRatePopup();
  EXPECT_TRUE(panel_->activeSelf());
}

TEST_F(RatePromptFlowTest, WithoutANetworkThePanelIsNotShown) {
  network_.set(false);
  Start();
  game().ShowRatePopup();
  EXPECT_FALSE(panel_->activeSelf());
}

TEST_F(RatePromptFlowTest, TheLevelEndOffersThePanelWhenTheLevelBecomesFourOrTwenty) {
  for (const auto& [passed, shown] :
       std::vector<std::pair<int, bool>>{{3, true}, {4, false}, {19, true}, {20, false}}) {
    SCOPED_TRACE(passed);
    // Each case starts with no stored rating state, so a panel offered in one cannot influence the
    // next. Removing a file that is not there yet is no error.
    std::filesystem::remove(kept_.path() / sdk::RatePrompt::kFileName);
    Start();
    game().level = passed;
    game().ExitBlendState(0);
    Seconds(0.5f);  // the blend panel closes, then the next level is laid out
    EXPECT_EQ(panel_->activeSelf(), shown);
  }
}

TEST_F(RatePromptFlowTest, TheSetUpUsesTheScenesValuesAndTheTrimmedPhrases) {
  Start();
  EXPECT_EQ(prompt_->conditions().postponeCooldownSeconds, 79'200);
  EXPECT_TRUE(prompt_->conditions().requireInternetConnection);
  EXPECT_FALSE(prompt_->texts().rejectButton.has_value());
  // Even a tiny setting gives a whole second, so it does not round down to no wait.
  EXPECT_EQ(RatePromptSettings::Seconds(0.0001f), 1);
}

TEST_F(RatePromptFlowTest, TheBotReadsTheQuestionThenSaysNotNowKeepingItsFingerOffTheStars) {
  Start();
  game().ShowRatePopup();
  ASSERT_TRUE(panel_->activeSelf());
  app::AutoplayBot bot(runtime());
  int framesShown = 0;
  // The cap of 180 frames, three seconds, ends the loop if the bot does not close the panel. The
  // bot's two calls must enclose the frame they belong to.
  for (int i = 0; i < 180 && panel_->activeSelf(); ++i) {
    bot.beforeFrame();
    EXPECT_FALSE(runtime().input().pointerHeld());
    Frames(1);
    bot.afterFrame();
    ++framesShown;
  }
  EXPECT_FALSE(panel_->activeSelf());
  EXPECT_GE(framesShown, 85);  // about a second and a half to read it
  // Longer than the one-second delay after a rating, so a store page opened late would still be
  // caught.
  Seconds(1.5f);
  EXPECT_TRUE(scores_->scores.empty());
  EXPECT_TRUE(opener_.opened.empty());
}

}  // namespace
}  // namespace Tarnwick::Testing
