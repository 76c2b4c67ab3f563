// The HUD controller's own rules, on the shipped game scene: the progress bar's segments, the score pops'
// rotation, the first tap of a run, the claim breakdown and the privacy-policy button.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/GameSettings.h"
#include "game/ui/UIController.h"
#include "support/GameHarness.h"
#include "ui/RecordingUrlOpener.h"

namespace Tarnwick::Testing {
namespace {

class Hud : public GameHarness {
 protected:
  Views::UIController& ui() { return *game().uiController; }
  static int shown(const std::vector<eng::ui::Image*>& list) {
    int n = 0;
    for (const auto* image : list) n += image->object().activeSelf();
    return n;
  }
  int popsShown() {
    int n = 0;
    for (const auto* pop : ui().addedScoreTexts) n += pop->activeSelf();
    return n;
  }
  // Handed to the running game by a test; the fixture outlives every runtime, a test's locals do not.
  RecordingUrlOpener browser;
  Config::GameSettings settings;
};

TEST_F(Hud, TheProgressBarShowsOneSegmentPerFruitAndNeverMoreThanThree) {
  Launch();
  struct Case {
    int fruits, segments;
  };
  for (const Case& c : {Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{5, 3}, Case{0, 0}, Case{-2, 0}}) {
    ui().UpdateProgressBar(0, 1.0f);  // leave something to reset
    ui().ActivateGameOverUI();
    ui().SetupProgressBar(c.fruits);
    EXPECT_FALSE(ui().crossesParent->activeSelf()) << c.fruits;
    for (const auto& list : ui().fillImages) EXPECT_EQ(shown(list), c.segments) << c.fruits << " fruits";
    for (int i = 0; i < c.segments; ++i) EXPECT_EQ(ui().fillImages[1][static_cast<std::size_t>(i)]->fillAmount(), 0.0f);
    for (const auto* back : ui().fillImages[0]) EXPECT_EQ(back->sprite(), ui().emptySprite);
  }
}

TEST_F(Hud, ASegmentTurnsFilledOnlyWhenItsShareReachesOne) {
  Launch();
  ui().SetupProgressBar(3);
  ui().UpdateProgressBar(1, 0.99f);
  EXPECT_EQ(ui().fillImages[0][1]->sprite(), ui().emptySprite);
  EXPECT_FLOAT_EQ(ui().fillImages[1][1]->fillAmount(), 0.99f);
  ui().UpdateProgressBar(1, 1.0f);
  EXPECT_EQ(ui().fillImages[0][1]->sprite(), ui().filledSprite);
  EXPECT_EQ(ui().fillImages[0][0]->sprite(), ui().emptySprite) << "only the segment of that fruit";
  EXPECT_NE(ui().filledSprite, ui().emptySprite);
}

TEST_F(Hud, ScorePopsTakeTurnsInARingOfNineThatCarriesOnAcrossLevels) {
  Launch();
  const int replays = ui().fruitAnims[1]->replayCount();
  for (int i = 0; i < 9; ++i) ui().PlayAddedScore(1);
  EXPECT_EQ(popsShown(), 1) << "each pop takes over from the one before";
  EXPECT_TRUE(ui().addedScoreTexts[8]->activeSelf());
  EXPECT_EQ(ui().currentScoreIndex, 0);
  EXPECT_EQ(ui().fruitAnims[1]->replayCount(), replays + 9);
  Frames(60);  // every pop has played out and hidden itself
  EXPECT_EQ(popsShown(), 0);
  ui().PlayAddedScore(1);
  EXPECT_TRUE(ui().addedScoreTexts[0]->activeSelf()) << "the tenth pop is the first one again";
  EXPECT_EQ(popsShown(), 1);

  ui().PlayAddedScore(0);
  ui().SetupProgressBar(2);  // a new level
  Frames(60);
  ui().PlayAddedScore(0);
  EXPECT_TRUE(ui().addedScoreTexts[2]->activeSelf());
  EXPECT_EQ(ui().currentScoreIndex, 3);
}

TEST_F(Hud, OnlyTheFirstTapOfARunSwitchesTheScreenAndClearsTheMenuOffers) {
  Launch();
  ui().ToggleCoinRewardAdButton(true);
  ui().ActivatePrize(25);
  ui().ActivateInGameUI();
  EXPECT_FALSE(ui().coinRewardAdButton->activeSelf());
  EXPECT_FALSE(ui().prizeAnimObject->activeSelf());

  ui().ToggleCoinRewardAdButton(true);
  ui().ActivatePrize(25);
  ui().canvasAnim->setBool("blending", true);  // would be cleared by a switch
  ui().ActivateInGameUI();
  EXPECT_TRUE(ui().coinRewardAdButton->activeSelf());
  EXPECT_TRUE(ui().prizeAnimObject->activeSelf());
  EXPECT_TRUE(ui().canvasAnim->getBool("blending"));
  EXPECT_EQ(ui().prizeText->text(), "+25");
}

TEST_F(Hud, AClaimOfNothingShowsTheDigitZeroBehindEachPrefix) {
  Launch();
  ui().UpdateClaimCoins(0);
  EXPECT_EQ(ui().juiceText->text(), ": $0");
  EXPECT_EQ(ui().cafeBonusCoinText->text(), ": $0");
  EXPECT_EQ(ui().totalCoinText->text(), "$0");
  ui().UpdateClaimCoins(1250);
  EXPECT_EQ(ui().juiceText->text(), ": $1250") << "no digit grouping";
}

TEST_F(Hud, ThePrivacyPolicyOpensOnlyAnHttpsAddressAndHandsItOverWhole) {
  Launch();
  runtime().provide<eng::UrlOpener>(&browser);
  runtime().provide<const Config::GameSettings>(&settings);
  struct Case {
    std::string url;
    bool opened;
  };
  for (const Case& c :
       {Case{"https://tarnwick.games/privacy", true}, Case{"http://tarnwick.games/privacy", false}, Case{"", false},
        Case{"javascript:alert(1)", false}, Case{" https://x", false}, Case{"https://x.test/a b;$(reboot)", true}}) {
    browser.opened.clear();
    settings.privacyPolicyUrl = c.url;
    ui().PrivacyPolicyButton();
    EXPECT_EQ(browser.opened, c.opened ? std::vector<std::string>{c.url} : std::vector<std::string>{}) << c.url;
  }
  runtime().provide<const Config::GameSettings>(nullptr);
  browser.opened.clear();
  ui().PrivacyPolicyButton();
  EXPECT_TRUE(browser.opened.empty()) << "no settings, nothing to open";
}

}  // namespace
}  // namespace Tarnwick::Testing
