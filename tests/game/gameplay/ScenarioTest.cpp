// Scripted play through the game scene: the frenzy, the fruit change, the blend and its claim, a death,
// a retry after it, and the autoplay bot's repeatability.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/epsilon.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/common/AutoplayBot.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/gameplay/CameraController.h"
#include "game/gameplay/Fruit.h"
#include "game/gameplay/KnifeMove.h"
#include "game/gameplay/Obstacle.h"
#include "game/gameplay/Rotate.h"
#include "game/services/MoPubService.h"
#include "game/shop/EnvironmentController.h"
#include "game/ui/UIController.h"
#include "gameplay/ScenarioFixture.h"

namespace Tarnwick::Testing {
namespace {

using Views::Fruit;
using Views::GameController;
using Views::Obstacle;
using Diff = LevelDifficulty;

// Two frames and a little: the marks below are checked to within a frame or two.
constexpr double kTolerance = 2.5 / 60.0;

// Sizes of the knife's trigger box, which the tests compare with exact equality: during the frenzy
// it is eight times as tall as for plain cutting (0.4 against 0.05) and a little deeper, at the
// same width.
const glm::vec3 kFrenzyBox{1.0f, 0.4f, 0.3f};
const glm::vec3 kCuttingBox{1.0f, 0.05f, 0.25f};

// The time of the first frame at which a condition held.
struct Mark {
  // Empty until the condition has held once, so a test must check it before reading the time.
  std::optional<double> at;
  // Called every frame; only the first hit is kept, so a condition that lapses and comes back does
  // not move the mark.
  void see(bool condition, double now) {
    if (condition && !at) at = now;
  }
};

class Scenario : public ScenarioFixture {};

// Watches one hazard-free fruit in two stretches: finger down until the state leaves Peeling, then
// finger up until the counter is handed back.
TEST_F(Scenario, FrenzyBeginsAtEighteenLeftKeepsTheKnifeDownAndEndsWithTheLastPiece) {
  GameController& gc = StartAt(0, {Diff::Empty});
  ASSERT_EQ(gc.PeelCount(), 60);  // so the frenzy is due at 18 pieces left, 42 cut
  ASSERT_TRUE(RunUntil([this] { return Peeling(); }, 5.0f));
  Fruit* fruit = gc.currentFruit;
  ASSERT_NE(fruit, nullptr);
  ASSERT_EQ(fruit->peel->childCount(), 60u);

  Hold(true);
  // The count on the latest frame that was still peeling; with the count after the change it
  // brackets the limit of 18.
  int before = gc.peelCounter;
  bool peelingAboveLimit = true;
  // The watcher runs before the end condition is tested, so it also sees the frame that leaves
  // Peeling. The guard inside skips that frame, which is allowed to have 18 pieces or fewer.
  ASSERT_TRUE(RunUntil([this] { return !Peeling(); }, 30.0f,
                       [&] {
                         if (Peeling()) {
                           peelingAboveLimit = peelingAboveLimit && gc.peelCounter > 18;
                           before = gc.peelCounter;
                         }
                       }));
  EXPECT_TRUE(peelingAboveLimit) << "still peeling with 18 or fewer pieces left";
  EXPECT_GT(before, 18);
  // At most 18 and not exactly 18, since one frame may cut several pieces: from 19 left, two at
  // once give 17.
  EXPECT_LE(gc.peelCounter, 18) << "the frenzy began with " << gc.peelCounter << " pieces left";
  EXPECT_EQ(gc.gameState, GameState::Idle);

  // The finger lifts: the knife stays down by itself with the large cutting box, and the fruit spins fast.
  Hold(false);
  auto& knife = *gc.knifeMove;
  bool heldDown = true, counted = true;
  // Holds the piece count of the latest frozen-in-frenzy frame, to prove afterwards that the
  // frenzy ended with the last piece and did not linger on a bare fruit.
  std::size_t lastPieces = fruit->peel->childCount();
  ASSERT_TRUE(RunUntil([&] { return gc.peelCounter == gc.PeelCount(); }, 30.0f,
                       [&] {
                         // In the closing frame the counter already reads 60 for the next fruit
                         // and the knife is released, so the frenzy's rules no longer apply to it.
                         if (gc.peelCounter == gc.PeelCount()) return;
                         heldDown = heldDown && knife._isDown && knife.triggerCollider->enabled() &&
                                    glm::all(glm::epsilonEqual(knife.transform().position(), knife._downPos, 1e-4f)) &&
                                    knife.triggerCollider->size() == kFrenzyBox &&
                                    fruit->rotate->rotationSpeed == 250.0f;
                         counted = counted && static_cast<std::size_t>(gc.peelCounter) == fruit->peel->childCount();
                         lastPieces = fruit->peel->childCount();
                       }));
  EXPECT_TRUE(heldDown) << "the knife rose, lost its large box, or the fruit slowed during the frenzy";
  EXPECT_TRUE(counted) << "the counter lost track of the pieces left on the fruit";
  EXPECT_GT(lastPieces, 0u) << "the frenzy went on with no piece left";
  EXPECT_EQ(fruit->peel->childCount(), 0u) << "the frenzy ended before every piece was off";
  EXPECT_EQ(knife.triggerCollider->size(), kCuttingBox);
  EXPECT_FALSE(knife._isDown);
}

// Every mark here is measured from the frame in which the counter is handed back. Expected course:
// insides drop at 0.5 s, the queue slides from 1.25 to 1.75 s, the obstacle grows until 2.25 s,
// then peeling resumes.
TEST_F(Scenario, FruitChangeDropsTheInsidesSlidesTheRestAndGrowsTheNextObstacle) {
  GameController& gc = StartAt(0, {Diff::Empty, Diff::Empty, Diff::Empty});
  auto& lc = *gc.levelController;
  ASSERT_TRUE(RunUntil([this] { return Peeling(); }, 5.0f));
  Fruit* first = gc.currentFruit;
  // The fruit in play is not in the queue, so three fruits leave two waiting, one and two
  // distances behind it.
  ASSERT_EQ(lc.fruitQueue.size(), 2u);
  Fruit* second = lc.fruitQueue[0];
  Fruit* third = lc.fruitQueue[1];
  ASSERT_FLOAT_EQ(second->transform().position().z, lc.fruitDistance);
  ASSERT_FLOAT_EQ(third->transform().position().z, 2.0f * lc.fruitDistance);
  const std::size_t insides = first->inside->childCount();
  ASSERT_GT(insides, 0u);

  // The frenzy's wait ends in the frame the counter is handed back; the fruit change starts there.
  Hold(true);
  ASSERT_TRUE(RunUntil([this] { return !Peeling(); }, 30.0f));
  Hold(false);
  ASSERT_TRUE(RunUntil([&] { return gc.peelCounter == gc.PeelCount(); }, 30.0f));
  // Must be read straight after the wait above; each further frame would shift all the marks below
  // by a frame.
  const double t0 = Now();
  EXPECT_EQ(gc.currentFruitIndex, 1) << "the index moves on at once";

  Obstacle* nextObstacle = second->obstacle;
  ASSERT_NE(nextObstacle, nullptr);
  Mark dropped, slideStarts, slideEnds, obstacleShown, obstacleGrown, peeling;
  std::size_t inGlassAtDrop = 0;
  bool idleUntilPeeling = true;
  ASSERT_TRUE(RunUntil([this] { return Peeling(); }, 4.0f,
                       [&] {
                         const double t = Now() - t0;
                         // Has to stand before the mark is set: once it is, this condition is
                         // false and the glass would never be counted.
                         if (!dropped.at && first->inside->childCount() == 0)
                           inGlassAtDrop = lc.glass->object().childCount();
                         dropped.see(first->inside->childCount() == 0, t);
                         slideStarts.see(second->transform().position().z < lc.fruitDistance - 1e-4f, t);
                         slideEnds.see(std::abs(second->transform().position().z) < 1e-4f, t);
                         obstacleShown.see(nextObstacle->object().activeSelf(), t);
                         obstacleGrown.see(nextObstacle->transform().localScale().x >= 1.0f - 1e-5f, t);
                         peeling.see(Peeling(), t);
                         // The last frame watched is already Peeling, so that state is accepted as
                         // well; any third state on the way fails the test.
                         idleUntilPeeling = idleUntilPeeling && (Peeling() || gc.gameState == GameState::Idle);
                       }));
  // Stops the test if an event never came, because reading an empty mark below would be undefined.
  ASSERT_TRUE(dropped.at && slideStarts.at && slideEnds.at && obstacleShown.at && obstacleGrown.at && peeling.at);
  EXPECT_NEAR(*dropped.at, 0.5, kTolerance);
  EXPECT_EQ(inGlassAtDrop, insides) << "the insides went to the glass";
  EXPECT_NEAR(*slideStarts.at, 1.25, kTolerance);
  EXPECT_NEAR(*slideEnds.at, 1.75, kTolerance);
  // The slide moves the whole queue up by one place: the third fruit goes from two distances to
  // one.
  EXPECT_NEAR(third->transform().position().z, lc.fruitDistance, 1e-4f);
  EXPECT_NEAR(first->transform().position().z, 0.0f, 1e-4f) << "the finished fruit stays where it is";
  EXPECT_NEAR(*obstacleShown.at, 1.75, kTolerance);
  EXPECT_NEAR(*obstacleGrown.at, 2.25, kTolerance);
  EXPECT_NEAR(*peeling.at, 2.25, kTolerance);
  EXPECT_GE(*peeling.at, *obstacleGrown.at) << "peeling may not resume before the obstacle has grown in";
  EXPECT_TRUE(idleUntilPeeling);
  EXPECT_EQ(gc.currentFruit, second);
  EXPECT_EQ(gc.currentFruitIndex, 1);
}

// Compares the glass with the number of insides counted before peeling, so neither a lost segment
// nor a stray extra one passes.
TEST_F(Scenario, EveryInsideOfAFinishedFruitLandsInTheGlass) {
  GameController& gc = StartAt(0, {Diff::Empty, Diff::Empty});
  auto& lc = *gc.levelController;
  ASSERT_TRUE(RunUntil([this] { return Peeling(); }, 5.0f));
  const std::size_t insides = gc.currentFruit->inside->childCount();
  // Shut in the whole fruit they are not drawn; in the glass they are.
  const auto drawn = [](const eng::SceneObject& holder) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < holder.childCount(); ++i) {
      const auto* look = holder.child(i).getBehaviour<eng::MeshRenderer>();
      // The conjunction binds tighter than the conditional, so a child without a renderer adds 0
      // instead of being dereferenced.
      n += look && look->shouldDraw() ? 1 : 0;
    }
    return n;
  };
  for (const Fruit* fruit : {gc.currentFruit, lc.fruitQueue.front()})
    EXPECT_EQ(drawn(*fruit->inside), 0u) << "a segment inside a whole fruit is drawn";
  ASSERT_TRUE(PeelCurrentFruit());
  // Peeling returns as soon as the counter is handed back, which is before the insides drop, so
  // the glass cannot be checked without this wait.
  Frames(static_cast<int>(3.0f / kFrame));  // the drop, and time to fall and settle
  EXPECT_EQ(lc.glass->object().childCount(), insides);
  EXPECT_EQ(drawn(lc.glass->object()), insides) << "a segment in the glass is not drawn";
}

// Times the end of a one-fruit level. The first marks count from the end of the frenzy, the later
// ones from the start of the blend, so a small drift in the camera's move does not add up in them.
TEST_F(Scenario, LevelEndRunsCameraBlendAndClaimPanelOnTheirMarks) {
  GameController& gc = StartAt(0, {Diff::Empty});
  auto& lc = *gc.levelController;
  auto& ui = *gc.uiController;
  ASSERT_TRUE(PeelCurrentFruit());
  const double t0 = Now();

  eng::Animator& camera = *gc.cameraController->animator;
  eng::Animator& blender = *lc.blenderAnimator;
  eng::SceneObject& panel = gc.blendPanel->object();
  Mark cameraDown, panelShown, panelOpen, blending, claimPanel, rewardShown, shrinking, emptied;
  std::size_t inGlass = 0;
  glm::vec3 insideScale{0.0f};
  // Waits for both late events, since the glass empties about 4 s into the blend and the reward
  // shows at about 5.5 s. The other marks are asserted afterwards.
  ASSERT_TRUE(RunUntil([&] { return rewardShown.at && emptied.at; }, 12.0f,
                       [&] {
                         const double t = Now() - t0;
                         cameraDown.see(camera.currentStateName() == "CameraDown", t);
                         panelShown.see(panel.activeSelf(), t);
                         panelOpen.see(panel.activeSelf() && gc.blendPanel->localScale().x >= 1.0f - 1e-5f, t);
                         // Takes the count and the scale in the very frame the blend starts,
                         // before its mark is set; they are the baseline for the shrinking.
                         if (!blending.at && blender.getBool("blend")) {
                           inGlass = lc.glass->object().childCount();
                           if (inGlass > 0) insideScale = lc.glass->object().child(0).transform().localScale();
                         }
                         blending.see(blender.getBool("blend"), t);
                         // The child count is tested first, because the glass loses its insides
                         // during the blend and then has no first child to read.
                         if (blending.at && lc.glass->object().childCount() > 0)
                           shrinking.see(lc.glass->object().child(0).transform().localScale().x < insideScale.x - 1e-5f,
                                         t);
                         // Only counts once the blend runs: the glass is also empty before any
                         // insides have reached it.
                         if (blending.at) emptied.see(lc.glass->object().childCount() == 0, t);
                         claimPanel.see(ui.claimPanel->activeSelf(), t);
                         rewardShown.see(!ui.totalCoinText->text().empty(), t);
                       }));
  ASSERT_TRUE(cameraDown.at && panelShown.at && panelOpen.at && blending.at && claimPanel.at && shrinking.at);
  const auto& layout = content->gameplay.layout;
  // The move's length at normal speed divided by the playing speed: twice the speed means half the
  // wait. Taken from the layout, so retuning the camera does not break the test.
  const double cameraMove = layout.cameraMoveSeconds / layout.cameraSpeed;
  EXPECT_NEAR(*cameraDown.at, 0.5, kTolerance);
  EXPECT_NEAR(*panelShown.at, 0.5 + cameraMove, kTolerance) << "the blend panel opens when the camera's move ends";
  EXPECT_NEAR(*panelOpen.at - *panelShown.at, 0.3, kTolerance);
  const double blend = *blending.at;
  EXPECT_NEAR(blend, *panelOpen.at, kTolerance) << "the blend starts once the panel is open";
  EXPECT_EQ(gc.gameState, GameState::Idle);
  EXPECT_TRUE(lc.obstacleIndexes.empty());
  EXPECT_NEAR(*claimPanel.at - blend, 4.0, kTolerance);
  EXPECT_NEAR(*rewardShown.at - blend, 5.5, kTolerance);
  EXPECT_EQ(ui.totalCoinText->text(), "$" + std::to_string(content->levelConfig->levels[0].completionReward));
  ASSERT_GT(inGlass, 0u) << "no insides reached the glass";
  EXPECT_NEAR(*shrinking.at - blend, 1.0, kTolerance);
  EXPECT_NEAR(*emptied.at - blend, 4.0, kTolerance);
}

// The cafe's 10 % turns the reward of 125 into 137.5, paid as 137 whole coins. The multiplier
// works on that whole number: 3 times 137 is 411, where 3 times 137.5 would give 412.
TEST_F(Scenario, ClaimsPayTheRewardWithTheCafeBonusAndMoveTheMultiplier) {
  struct Case {
    bool multiplied;
    int multiplier, paid, nextMultiplier;
  };
  // A plain claim raises the multiplier by one but not past 4, so 2 becomes 3 and 4 stays 4; a
  // multiplied claim puts it back to 2.
  const Case cases[] = {{false, 2, 137, 3}, {false, 4, 137, 4}, {true, 3, 411, 2}, {true, 2, 274, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.multiplied ? "multiplied" : "plain") + " claim at x" + std::to_string(c.multiplier));
    ASSERT_EQ(content->levelConfig->levels[1].completionReward, 125);
    // Each case launches a new game from its own save with 40 coins. Only the difficulties of the
    // entry are replaced, so its reward is still 125.
    GameController& gc = StartAt(1, {Diff::Empty, Diff::Empty}, 40, c.multiplier);
    gc.envControl->currentSelectedCafe = 1;
    ASSERT_EQ(gc.envControl->GetCurrentCafeMultiplier(), 10);
    auto& lc = *gc.levelController;
    ASSERT_TRUE(PlayToClaimPanel());
    EXPECT_EQ(gc.uiController->totalCoinText->text(), "$137");

    // Copied before the claim, which empties the list.
    const std::vector<int> kinds = lc.fruitIndexes;
    ASSERT_EQ(kinds.size(), 2u);
    std::vector<int> expectedCounts = gc.peeledFruitCounts;
    // One step per fruit, not per kind: two fruits of the same kind raise that kind's count by 2.
    for (int k : kinds) expectedCounts.at(static_cast<std::size_t>(k)) += 1;

    if (c.multiplied)
      lc.MultipliedClaim();
    else
      lc.DefaultClaim();
    EXPECT_FALSE(gc.uiController->claimPanel->activeSelf()) << "the panel closes at once";
    const double pressed = Now();
    // Every case pays more than nothing, so a balance other than 40 marks the frame of the
    // payment.
    ASSERT_TRUE(RunUntil([&] { return gc.coins != 40; }, 2.0f));
    EXPECT_NEAR(Now() - pressed, 0.5, kTolerance);
    EXPECT_EQ(gc.coins, 40 + c.paid);
    EXPECT_EQ(gc.claimMultiplier, c.nextMultiplier);
    EXPECT_EQ(gc.peeledFruitCounts, expectedCounts);
    EXPECT_TRUE(lc.fruitIndexes.empty());
    EXPECT_EQ(gc.level, 2);
    const Views::SaveData saved = Saved();
    EXPECT_EQ(saved.level, 2);
    EXPECT_EQ(saved.coins, 40 + c.paid);
    EXPECT_EQ(saved.claimMultiplier, c.nextMultiplier);
  }
}

// Lets an arm hit the lowered knife and checks everything the death must leave behind, from the
// slowed time to the saved score.
TEST_F(Scenario, KnifeHeldIntoASpinningArmEndsTheRun) {
  GameController& gc = StartAt(0);  // the first shipped level: one fruit with one slow arm
  // Reports a rewarded video as loaded, so that a missing video cannot be what keeps the continue
  // offer away.
  gc.moPubService->OnRewardedVideoLoadedEvent("unit");
  // A score other than 0, or the cleared score in the save would prove nothing.
  gc.score = 7;
  ASSERT_TRUE(RunUntil([this] { return Peeling(); }, 5.0f));
  // The arm starts at the bottom; bring it part of the way round, so that it sweeps into the lowered knife
  // within a second or so, long before the frenzy.
  ASSERT_EQ(gc.currentFruit->obstacle->rotations.size(), 1u);
  Views::Rotate& spinner = *gc.currentFruit->obstacle->rotations[0];
  // The sign of the direction turns the arm onward in its own sense: 60 degrees for 1, minus 60
  // for -1.
  spinner.transform().rotate({0.0f, 0.0f, 1.0f}, 60.0f * static_cast<float>(spinner._direction));
  auto& knife = *gc.knifeMove;
  Hold(true);
  // Overwritten on every peeling frame, so it ends up telling where the knife was on the last
  // frame before the hit.
  bool wasDown = false;
  ASSERT_TRUE(RunUntil([this] { return !Peeling(); }, 5.0f,
                       [&] {
                         if (Peeling())
                           wasDown = glm::all(glm::epsilonEqual(knife.transform().position(), knife._downPos, 1e-4f));
                       }));
  EXPECT_TRUE(wasDown) << "the arm met the knife on its way down, not while it was held down";
  // The frenzy leaves Peeling too, at 18 pieces or fewer; a higher count shows that the wait above
  // did not end for that reason.
  ASSERT_GT(gc.peelCounter, 18) << "the fruit reached its frenzy before the arm came round";
  EXPECT_EQ(analytics->count("Level_Failed"), 1);
  EXPECT_FLOAT_EQ(time().timeScale(), 0.5f);
  EXPECT_FALSE(gc.knifeMove->triggerCollider->enabled());
  EXPECT_FALSE(gc.knifeMove->_isDown);
  EXPECT_EQ(gc.gameState, GameState::Over) << "no continue offer on the first level";
  EXPECT_FALSE(gc.inRestartMenu);
  EXPECT_EQ(gc.deathCount, 1);
  EXPECT_EQ(Saved().score, 0) << "the game over cleared the score and saved the progress";
}

// Names of the live objects a layout put under the level, in order.
std::vector<std::string> LaidOut(const Views::LevelController& lc) {
  std::vector<std::string> names;
  // Objects already marked for destruction may still hang under the level after a new layout, and
  // would show up as extra names.
  for (const auto& child : lc.level->object().children())
    if (!child->markedForDestruction()) names.push_back(child->name());
  return names;
}

TEST_F(Scenario, RetryAfterADeathLaysOutTheSameLevelWithoutNewDraws) {
  GameController& gc = StartAt(4);  // three fruits, one tutorial and two easy obstacles
  auto& lc = *gc.levelController;
  // Copies, not references, since the retry lays the level out again and the old values are needed
  // for comparison.
  const std::vector<int> fruits = lc.fruitIndexes;
  const std::vector<int> obstacles = lc.obstacleIndexes;
  const std::vector<std::string> names = LaidOut(lc);
  ASSERT_EQ(fruits.size(), 3u);
  // Three fruits and an obstacle for each.
  ASSERT_EQ(names.size(), 6u);

  ASSERT_TRUE(RunUntil([this] { return Peeling(); }, 5.0f));
  Hold(true);
  ASSERT_TRUE(RunUntil([&] { return gc.gameState == GameState::Over; }, 30.0f));
  Hold(false);
  const int layouts = gc.gameCount;

  // A copy of the generator in its present state. If the retry draws nothing, both give the same
  // next number; a single draw would put them out of step.
  eng::Random untouched = runtime().random();
  gc.uiController->RestartLevel();
  EXPECT_EQ(runtime().random().nextU32(), untouched.nextU32()) << "the retry drew random numbers";
  Frames(1);
  EXPECT_EQ(lc.fruitIndexes, fruits);
  EXPECT_EQ(lc.obstacleIndexes, obstacles);
  EXPECT_EQ(LaidOut(lc), names);
  EXPECT_EQ(gc.gameCount, layouts + 1);
  // The death slowed time to half; the retry has to bring back full speed.
  EXPECT_FLOAT_EQ(time().timeScale(), 1.0f);
}

TEST_F(Scenario, AutoplayWithTheSameSeedPassesTheFirstLevelsTheSameWay) {
  // One whole run from a blank start. Preferences and save folder are wiped before the launch,
  // which would otherwise carry on from the levels the previous run passed.
  auto play = [this] {
    std::vector<std::string> passed;
    prefs.deleteAll();
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    Launch(0);
    // Set on the launched runtime, so both runs draw the same numbers from this point on.
    runtime().random().setSeed(20240517);
    app::AutoplayBot bot(runtime());
    // At most 36000 frames, ten minutes of play at 60 a second, so a stuck bot ends the run with
    // too few levels instead of hanging.
    for (int frame = 0; frame < 60 * 60 * 10 && passed.size() < 3; ++frame) {
      // The bot brackets each step: it acts before the frame and judges after it whether a level
      // was passed.
      bot.beforeFrame();
      runtime().step(kFrame);
      if (bot.afterFrame()) passed.push_back(app::AutoplayBot::Describe(bot.lastPassed()));
    }
    return passed;
  };
  const std::vector<std::string> first = play();
  const std::vector<std::string> second = play();
  // Two runs that passed nothing would also be equal, so the number of levels is checked first.
  ASSERT_EQ(first.size(), 3u);
  EXPECT_EQ(first, second);
  // Searching backwards from position 0 can only match at the start, which makes this a prefix
  // test. The space after the number keeps "level 1" from matching "level 10".
  for (std::size_t i = 0; i < first.size(); ++i)
    EXPECT_EQ(first[i].rfind("level " + std::to_string(i + 1) + " ", 0), 0u) << first[i];
}

}  // namespace
}  // namespace Tarnwick::Testing
