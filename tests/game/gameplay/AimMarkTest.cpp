// The aim mark in play: with the knife up it sits on the peel it would cut, at every turn of the
// fruit, turns red while an obstacle's arm passes under it and white again on the peel; and where
// the peel under it is all cut away it sits on the fruit, not in the air.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <numbers>
#include <optional>

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene3d/SpriteRenderer.h"
#include "game/gameplay/Fruit.h"
#include "gameplay/ScenarioFixture.h"

namespace Tarnwick::Testing {
namespace {

// Mark and peel are a hundredth apart by design; the rest is a frame of turning and the pieces' facets.
constexpr float kOnTheSurface = 0.03f;

class AimMark : public ScenarioFixture {
 protected:
  eng::SceneObject& Mark() { return *runtime().activeScene()->find("AimMark"); }
  bool Red() { return Mark().getBehaviour<eng::SpriteRenderer>()->color() == glm::vec4(1, 0, 0, 1); }
  // The top of the peel under the mark: the outer faces of the pieces that reach the mark's line.
  std::optional<float> PeelTopUnderMark() {
    const Views::Fruit* fruit = game().currentFruit;
    if (!fruit || !fruit->peel) return std::nullopt;
    const glm::vec3 mark = Mark().transform().position();
    const glm::vec3 spit = fruit->transform().position();
    std::optional<float> top;
    for (const auto& piece : fruit->peel->children()) {
      const eng::Transform& t = piece->transform();
      const glm::vec3 out = t.rotation() * glm::vec3(0, 1, 0);  // pieces face out along their local y
      const float half = piece->getBehaviour<eng::BoxCollider>()->size().y * t.lossyScale().y * 0.5f;
      const glm::vec3 face = t.position() + half * out;
      // Only the pieces on top; on a lobed or oval fruit a piece leans with the surface, so where it
      // stands round the spit says that, not which way it faces.
      const glm::vec2 from(t.position().x - spit.x, t.position().y - spit.y);
      if (from.y < 0.9f * glm::length(from) || std::abs(face.x - mark.x) > 0.06f) continue;
      top = std::max(top.value_or(face.y), face.y);
    }
    return top;
  }
  // The top of the fruit's body (the flesh under the peel) at its centre: on an oval or lobed fruit, as
  // far out as its section reaches at whatever part of it has stopped on top.
  float BodyTop() {
    const Views::Fruit& fruit = *game().currentFruit;
    for (const auto& part : fruit.object().children()) {
      if (!part->compareTag("Fruit")) continue;
      const eng::Transform& t = part->transform();
      const glm::vec3 up = glm::inverse(t.rotation()) * glm::vec3(0, 1, 0);
      const float turns = std::atan2(up.x, up.y) / (2.0f * std::numbers::pi_v<float>);
      const auto& section = fruit.bodySection;
      const float reach =
          section.empty()
              ? 1.0f
              : section[static_cast<std::size_t>(std::lround((turns - std::floor(turns)) * section.size())) %
                        section.size()];
      return t.position().y + 0.5f * t.lossyScale().y * reach;
    }
    ADD_FAILURE() << "the fruit has no body";
    return 0.0f;
  }
};

TEST_F(AimMark, SitsOnThePeelAsTheFruitTurnsAndTurnsRedOverAnArm) {
  StartAt(5, {LevelDifficulty::Easy});
  ASSERT_TRUE(RunUntil([this] { return Peeling(); }, 5.0f));
  Hold(false);
  Frames(2);
  int onPeel = 0, red = 0, whiteAfterRed = 0;
  for (int frame = 0; frame < 600 && Peeling(); ++frame) {
    Frames(1);
    const float markAt = Mark().transform().position().y - 0.01f;
    const std::optional<float> peel = PeelTopUnderMark();
    ASSERT_TRUE(peel) << "frame " << frame << ": no peel under the mark of a whole fruit";
    if (Red()) {
      ++red;
      EXPECT_GT(markAt, *peel + kOnTheSurface) << "frame " << frame << ": red, but not up on an arm";
      continue;
    }
    if (red > 0) ++whiteAfterRed;
    // An arm that has just left the line may still hold the mark up for the frame it is poses behind.
    if (markAt > *peel + 0.2f) continue;
    EXPECT_NEAR(markAt, *peel, kOnTheSurface) << "frame " << frame;
    ++onPeel;
  }
  EXPECT_GT(onPeel, 300) << "the mark was seldom on the peel";
  EXPECT_GT(red, 0) << "an arm never turned the mark red";
  EXPECT_GT(whiteAfterRed, 0) << "the mark stayed red once the arm had passed";
}

TEST_F(AimMark, WhereThePeelIsCutAwayItSitsOnTheFruit) {
  StartAt(0, {LevelDifficulty::Tutorial});
  ASSERT_TRUE(RunUntil([this] { return Peeling(); }, 5.0f));
  Views::Fruit& fruit = *game().currentFruit;
  // The whole band goes, as a frenzy would take it, and the fruit stops turning.
  while (fruit.peel->childCount() > 0) runtime().activeScene()->destroyImmediate(fruit.peel->child(0));
  Hold(false);
  Frames(3);
  EXPECT_NEAR(Mark().transform().position().y - 0.01f, BodyTop(), kOnTheSurface);
  EXPECT_FALSE(Red());
}

}  // namespace
}  // namespace Tarnwick::Testing
