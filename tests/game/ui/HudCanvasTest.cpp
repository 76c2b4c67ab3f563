// The HUD as the player meets it: the canvas animator's screens follow the controller's parameters, taps
// on the HUD's buttons reach the controllers while taps on the play field reach the game, the panels fit
// the safe area, the texts show the phrases of the language in use, and a missing font costs only text.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/loc/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SceneDrawListSource.h"
#include "engine/ui/Text.h"
#include "game/config/GameSettings.h"
#include "game/ui/CanvasScreens.h"
#include "game/ui/HudLayout.h"
#include "game/ui/UIController.h"
#include "support/GameHarness.h"
#include "ui/RecordingUrlOpener.h"

namespace Tarnwick::Testing {
namespace {

class HudCanvas : public GameHarness {
 protected:
  Views::UIController& ui() { return *game().uiController; }
  eng::ui::Canvas& canvas() { return *ui().object().getBehaviour<eng::ui::Canvas>(); }
  eng::SceneObject& at(const std::string& path) {
    eng::SceneObject* o = ui().object().find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  bool shown(const char* path) { return at(path).activeSelf(); }
  static glm::vec2 centreOf(eng::SceneObject& o) {
    const auto* rt = o.getBehaviour<eng::ui::RectTransform>();
    return glm::vec2(rt->toScreen() * glm::vec3(rt->rect().center(), 1.0f));
  }
  void Tap(glm::vec2 p) {
    runtime().input().setPointer(true, p);
    Frames(1);
    runtime().input().setPointer(false, p);
    Frames(1);
  }
  void Tap(const std::string& path) { Tap(centreOf(at(path))); }
  // Handed to the running game by a test; the fixture outlives every runtime, a test's locals do not.
  RecordingUrlOpener browser;
  Config::GameSettings settings;
};

TEST_F(HudCanvas, TheScreensFollowTheCanvasParameters) {
  Launch();  // the first opening: no menu yet, only the hint
  EXPECT_EQ(ui().canvasAnim->currentStateName(), "Start");
  EXPECT_TRUE(shown(Views::kTapHintScreen));
  EXPECT_FALSE(shown(Views::kMenuScreen));

  struct Step {
    const char* what;
    std::function<void()> act;
    const char* state;
    std::vector<const char*> on;
  };
  const Step steps[] = {
      {"menu", [&] { ui().ActivateShopUI(); }, "Menu", {Views::kTapHintScreen, Views::kMenuScreen}},
      {"first tap", [&] { ui().ActivateInGameUI(); }, "Playing", {}},
      {"revive offer", [&] { ui().ActivateRestartUI(); }, "Revive", {}},
      {"game over", [&] { ui().ActivateGameOverUI(); }, "GameOver", {Views::kGameOverScreen}},
      {"restart", [&] { ui().RestartLevel(); }, "Menu", {Views::kTapHintScreen, Views::kMenuScreen}},
      {"next run", [&] { ui().ActivateInGameUI(); }, "Playing", {}},
      {"blending", [&] { ui().ActivateBlendingUI(); }, "Blending", {Views::kBlendingScreen}},
      {"claim", [&] { ui().ActivateClaimUI(); }, "Claim", {}},
      {"after the claim", [&] { ui().ActivateShopUI(); }, "Menu", {Views::kTapHintScreen, Views::kMenuScreen}},
  };
  for (const Step& s : steps) {
    s.act();
    Frames(1);
    EXPECT_EQ(ui().canvasAnim->currentStateName(), s.state) << s.what;
    for (const char* screen :
         {Views::kTapHintScreen, Views::kMenuScreen, Views::kBlendingScreen, Views::kGameOverScreen}) {
      const bool expected = std::find(s.on.begin(), s.on.end(), screen) != s.on.end();
      EXPECT_EQ(shown(screen), expected) << s.what << ": " << screen;
    }
  }
  // The game frozen by the settings menu still switches screens.
  time().setTimeScale(0.0f);
  ui().ActivateInGameUI();
  Frames(1);
  EXPECT_EQ(ui().canvasAnim->currentStateName(), "Playing");
}

TEST_F(HudCanvas, TheSettingsMenuIsWorkedByTaps) {
  Views::GameController& gc = Launch();
  settings.privacyPolicyUrl = "https://tarnwick.games/privacy";
  runtime().provide<eng::UrlOpener>(&browser);
  runtime().provide<const Config::GameSettings>(&settings);

  Tap("SafeArea/TopBar/SettingsButton");
  ASSERT_TRUE(ui().settingsMenu->activeSelf());
  EXPECT_FLOAT_EQ(time().timeScale(), 0.0f);
  const bool sound = gc.soundOn;
  Tap("SettingsMenu/SafeArea/Panel/Face/SoundSwitch");
  EXPECT_NE(gc.soundOn, sound);
  EXPECT_EQ(ui().soundLean->phraseKey(), gc.soundOn ? "SoundOn" : "SoundOff");
  Tap("SettingsMenu/SafeArea/Panel/Face/PrivacyPolicy");
  EXPECT_EQ(browser.opened, std::vector<std::string>{settings.privacyPolicyUrl});
  Tap("SettingsMenu/SafeArea/Panel/Face");  // on the panel, between its buttons: nothing happens
  EXPECT_TRUE(ui().settingsMenu->activeSelf());
  Tap(glm::vec2(270.0f, 60.0f));  // beside the panel
  EXPECT_FALSE(ui().settingsMenu->activeSelf());
  EXPECT_FLOAT_EQ(time().timeScale(), 1.0f);
}

TEST_F(HudCanvas, TheMenuButtonsAnswerAndThePlayFieldStaysFreeForTheFinger) {
  Launch();
  eng::ui::EventSystem* events = eng::ui::EventSystem::current();
  ASSERT_NE(events, nullptr);
  const glm::vec2 middle(270.0f, 480.0f);
  EXPECT_EQ(events->raycastTop(middle), nullptr) << "first opening";
  ui().ActivateShopUI();
  ui().ToggleCoinRewardAdButton(true);
  Frames(30);  // the menu has grown in
  EXPECT_EQ(events->raycastTop(middle), nullptr) << "menu";

  Tap("SafeArea/Menu/ShopButton");
  EXPECT_TRUE(ui().shopPanel->activeSelf());
  EXPECT_FALSE(ui().canvasAnim->getBool("in game")) << "a tap on a button is not the first tap of a run";
  Tap("ShopPanel/SafeArea/CloseButton");
  EXPECT_FALSE(ui().shopPanel->activeSelf());

  ui().ActivateInGameUI();
  Frames(2);
  EXPECT_EQ(events->raycastTop(middle), nullptr) << "playing";
}

// The panels are built from the designer layout, not from numbers of their own.
TEST_F(HudCanvas, ThePanelsStandWhereTheLayoutPutsThemInItsColours) {
  Views::HudLayout& layout = content->hudLayout;
  const glm::vec4 teal(0.1f, 0.6f, 0.6f, 1.0f), plum(0.5f, 0.2f, 0.5f, 1.0f);
  layout.settings.close.position = {-40.0f, -44.0f};
  layout.settings.close.colour = teal;
  layout.topBar.levelCaption.place.size = {300.0f, 70.0f};
  layout.scorePops.positions = {{0.0f, 100.0f}, {10.0f, 110.0f}};
  layout.claim.multiply.pill.colour = plum;
  layout.revive.countdownFill = teal;
  layout.settings.switches.off = plum;
  Launch();

  const auto* close = at("SettingsMenu/SafeArea/Panel/CloseButton").getBehaviour<eng::ui::RectTransform>();
  EXPECT_EQ(close->anchoredPosition(), glm::vec2(-40.0f, -44.0f));
  EXPECT_EQ(at("SettingsMenu/SafeArea/Panel/CloseButton").getBehaviour<eng::ui::Image>()->color(), teal);
  EXPECT_EQ(at("SafeArea/TopBar/LevelCaption").getBehaviour<eng::ui::RectTransform>()->sizeDelta(),
            glm::vec2(300.0f, 70.0f));
  ASSERT_EQ(ui().addedScoreTexts.size(), 2u);
  EXPECT_EQ(ui().addedScoreTexts[1]->getBehaviour<eng::ui::RectTransform>()->anchoredPosition(),
            glm::vec2(10.0f, 110.0f));
  EXPECT_EQ(at("SafeArea/ClaimPanel/Panel/MultiplyClaim/MultiplyClaimFace").getBehaviour<eng::ui::Image>()->color(),
            plum);
  EXPECT_EQ(ui().continueFill->color(), teal);
  EXPECT_EQ(ui().onOffColors[1], plum);
}

TEST_F(HudCanvas, TheClaimButtonsClaim) {
  Launch();
  ui().ToggleClaimPanel(true);
  ui().UpdateClaimCoins(40);
  Frames(30);
  Tap("SafeArea/ClaimPanel/Panel/Claim");
  EXPECT_FALSE(ui().claimPanel->activeSelf()) << "the plain claim closes the panel to pay out";
}

TEST_F(HudCanvas, PanelsFitTheSafeAreaOfEachScreen) {
  Launch();
  auto& safe = at("SafeArea");
  auto& gear = at("SafeArea/TopBar/SettingsButton");
  canvas().setScreen(eng::ui::Screen::make({1080, 2340}, {0, 68, 1080, 2180}));
  Frames(1);
  const auto& panel = *safe.getBehaviour<eng::ui::RectTransform>();
  EXPECT_EQ(panel.anchorMin(), glm::vec2(0.0f, 68.0f / 2340.0f));
  EXPECT_EQ(panel.anchorMax(), glm::vec2(1.0f, 2248.0f / 2340.0f));
  // Two pixels a unit here: the gear hangs 18 units (36 px) under the safe area's top.
  EXPECT_NEAR(gear.getBehaviour<eng::ui::RectTransform>()->rect().max.y, 2248.0f - 36.0f, 1e-2f);
  // A panel hidden until now is fitted as it shows, before it is ever drawn.
  ui().ToggleRestartPanel(true);
  EXPECT_NEAR(at("RestartPanel/SafeArea").getBehaviour<eng::ui::RectTransform>()->anchorMin().y, 68.0f / 2340.0f,
              1e-6f);

  canvas().setScreen(eng::ui::Screen::make({540, 960}, {0, 0, 540, 960}));
  Frames(1);
  EXPECT_EQ(panel.anchorMin(), glm::vec2(0.0f));
  EXPECT_EQ(panel.anchorMax(), glm::vec2(1.0f));
  EXPECT_NEAR(gear.getBehaviour<eng::ui::RectTransform>()->rect().max.y, 960.0f - 18.0f, 1e-2f);
}

TEST_F(HudCanvas, TextsShowThePhrasesOfTheLanguageInUse) {
  Launch();
  auto german = std::make_shared<eng::loc::Localization>();
  german->loadFolder(std::filesystem::path(TARNWICK_CONTENT_DIR) / "phrases");
  ASSERT_TRUE(german->setLanguage("de"));
  canvas().setLocalization(german);
  ui().UpdateLevelTextLean(7);
  ui().UpdateButtons();
  ui().ToggleSettingsMenu(true);
  Frames(1);
  auto text = [&](const std::string& path) { return at(path).getBehaviour<eng::ui::Text>()->text(); };
  EXPECT_EQ(text("SafeArea/TopBar/LevelCaption"), "Level 7");
  EXPECT_EQ(text("SafeArea/TapHint/Text"), "Halten zum Schälen");
  EXPECT_EQ(text("SettingsMenu/SafeArea/Panel/Face/SoundSwitch/Label"), game().soundOn ? "Ton: An" : "Ton: Aus");
  EXPECT_EQ(text("SettingsMenu/SafeArea/Panel/Face/Title"), "Einstellungen");
}

TEST_F(HudCanvas, WithoutFontsTheHudDrawsItsPicturesAndTheGameGoesOn) {
  Launch();
  canvas().fonts().setFont(eng::ui::FontStyle::Regular, nullptr);
  canvas().fonts().setFont(eng::ui::FontStyle::Bold, nullptr);
  eng::ui::SceneDrawListSource source(runtime());
  eng::ui::DrawList list;
  source.buildDrawList({540, 960}, {0, 0, 540, 960}, list);
  ASSERT_FALSE(list.batches.empty());
  for (const auto& batch : list.batches) EXPECT_EQ(batch.texture, &canvas().sprites().texture()) << "no glyph atlas";
  ui().ActivateShopUI();
  Frames(120);
  list.clear();
  source.buildDrawList({1080, 2340}, {0, 68, 1080, 2180}, list);
  EXPECT_FALSE(list.batches.empty());
}

}  // namespace
}  // namespace Tarnwick::Testing
