// The effects the game shows and never counts on: the coin burst the prize pop-up restarts at the size its
// caller set, the death effect an arm sets off at the knife, the running count of the score pops, and the
// blend panel's content. Showing them draws nothing from the game's random source, so a run with one seed
// lays out the same levels with or without them.
#include <gtest/gtest.h>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/gameplay/KnifeMove.h"
#include "game/gameplay/KnifeTrigger.h"
#include "game/gameplay/ParticleController.h"
#include "game/ui/UIController.h"
#include "support/GameHarness.h"

namespace Tarnwick::Testing {
namespace {

constexpr float kStep = 1.0f / 60.0f;

class EffectsShow : public GameHarness {
 protected:
  // The next few draws of the game's random source, without taking them from it.
  std::vector<std::uint32_t> NextDraws() {
    eng::Random copy = runtime().random();
    return {copy.nextU32(), copy.nextU32(), copy.nextU32()};
  }
  const eng::ui::Text* ShownPop() {
    for (auto* pop : game().uiController->addedScoreTexts)
      if (pop->activeSelf()) return pop->getBehaviour<eng::ui::Text>();
    return nullptr;
  }
};

TEST_F(EffectsShow, ThePrizeRestartsTheCoinBurstAtTheSizeItsCallerSet) {
  Launch();
  Views::ParticleController& particles = *game().particleController;
  eng::ParticleSystem& coins = *particles.coinSystem;
  struct Case {
    int reward, coinsFlying;
  };
  for (const Case c : {Case{150, 100}, Case{7, 7}, Case{100, 100}, Case{0, 0}}) {
    const auto draws = NextDraws();
    particles.SetCoinEmitCount(c.reward);
    game().uiController->ActivatePrize(c.reward);
    coins.simulate(kStep);
    EXPECT_EQ(coins.particleCount(), static_cast<std::size_t>(c.coinsFlying)) << c.reward << " coins";
    EXPECT_EQ(NextDraws(), draws) << "the burst draws from a stream of its own";
  }
}

TEST_F(EffectsShow, AnArmMeetingTheKnifeSetsOffTheDeathEffect) {
  Launch();
  auto& cutter = *game().knifeMove->object().getBehaviour<Views::KnifeTrigger>();
  ASSERT_NE(cutter.deathEffect, nullptr);
  EXPECT_FALSE(cutter.deathEffect->activeSelf()) << "nothing shows before a death";
  eng::SceneObject& arm = runtime().activeScene()->createObject("Arm");
  arm.setTag("Obstacle");
  auto& collider = arm.addBehaviour<eng::BoxCollider>();
  const auto draws = NextDraws();
  cutter.onTriggerEnter(collider);
  ASSERT_TRUE(cutter.deathEffect->activeSelf());
  std::size_t flying = 0;
  for (std::size_t i = 0; i < cutter.deathEffect->childCount(); ++i)
    if (auto* system = cutter.deathEffect->child(i).getBehaviour<eng::ParticleSystem>()) {
      system->simulate(kStep);
      flying += system->particleCount();
    }
  EXPECT_GT(flying, 20u) << "a flash, sparks and shards";
  EXPECT_EQ(NextDraws(), draws) << "the effect draws from streams of its own";
}

TEST_F(EffectsShow, ScorePopsShowOneRunningCountThatStartsAgainAfterAPause) {
  Launch();
  Views::UIController& ui = *game().uiController;
  for (int i = 0; i < 12; ++i) ui.PlayAddedScore(0);
  ASSERT_NE(ShownPop(), nullptr);
  EXPECT_EQ(ShownPop()->text(), "+12") << "past the ring of nine, the count goes on";
  Frames(90);  // a pause in the cutting: the count plays out and hides
  EXPECT_EQ(ShownPop(), nullptr);
  ui.PlayAddedScore(0);
  ASSERT_NE(ShownPop(), nullptr);
  EXPECT_EQ(ShownPop()->text(), "+1");
}

TEST_F(EffectsShow, TheBlendPanelHasARibbonWithItsCheerAndGrowsOpen) {
  Launch();
  eng::SceneObject& panel = game().blendPanel->object();
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_NE(panel.getBehaviour<eng::ui::Image>(), nullptr) << "the ribbon";
  const auto* word = panel.find("Word");
  ASSERT_NE(word, nullptr);
  ASSERT_NE(word->getBehaviour<eng::ui::LocalizedText>(), nullptr);
  EXPECT_EQ(word->getBehaviour<eng::ui::LocalizedText>()->phraseKey(), "LevelDone");

  game().EnterBlendState();
  Frames(9);  // half of its 0.3 s
  EXPECT_TRUE(panel.activeSelf());
  const float half = game().blendPanel->localScale().x;
  EXPECT_GT(half, 0.1f);
  EXPECT_LT(half, 0.95f);
  Frames(12);
  EXPECT_FLOAT_EQ(game().blendPanel->localScale().x, 1.0f);
}

}  // namespace
}  // namespace Tarnwick::Testing
