// Dynamic bodies: gravity on scaled fixed steps, pose written back, kinematic to dynamic with an
// impulse, moves by code, collision-enter, and the same run twice giving the same result.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "PhysicsScene.h"

namespace {

using namespace physicstest;
constexpr float kG = 9.81f;
constexpr float kStep = eng::PhysicsWorld::kFixedDeltaTime;

class PhysicsGravity : public ::testing::TestWithParam<float> {};

TEST_P(PhysicsGravity, DynamicBodyFallsOnScaledFixedStepsAndItsTransformFollows) {
  const float scale = GetParam();
  PhysicsScene w;
  w.runtime.time().setTimeScale(scale);
  auto& box = w.box("box", {{1, 10, 2}, glm::vec3(0.5f), Kind::Dynamic});
  // No collider at all: it still falls the same.
  auto& bare = w.scene().createObject("bare");
  bare.transform().setPosition({-1, 10, 2});
  bare.addBehaviour<eng::RigidBody>();

  w.frames(60);  // one second of real time
  const int steps = static_cast<int>(std::lround(scale / kStep));
  EXPECT_EQ(w.physics().stepCount(), static_cast<std::uint64_t>(steps));
  // Bullet integrates velocity first, then position, once per fixed step.
  const float expectedVelocity = -kG * kStep * steps;
  const float expectedY = 10.0f - kG * kStep * kStep * steps * (steps + 1) / 2.0f;
  for (auto* o : {&box, &bare}) {
    EXPECT_NEAR(rigidBody(*o).velocity().y, expectedVelocity, 1e-4f) << o->name();
    EXPECT_NEAR(o->transform().position().y, expectedY, 1e-3f) << o->name();
  }
  EXPECT_FLOAT_EQ(box.transform().position().x, 1.0f);
  EXPECT_FLOAT_EQ(box.transform().position().z, 2.0f);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, PhysicsGravity, ::testing::Values(1.0f, 0.5f, 0.0f));

TEST(PhysicsDynamics, HalfTimeScaleHalvesTheSpeedReachedInTheSameFrames) {
  auto speedAfterOneSecond = [](float scale) {
    PhysicsScene w;
    w.runtime.time().setTimeScale(scale);
    auto& box = w.box("box", {{0, 0, 0}, glm::vec3(0.5f), Kind::Dynamic});
    w.frames(60);
    return rigidBody(box).velocity().y;
  };
  EXPECT_NEAR(speedAfterOneSecond(0.5f), speedAfterOneSecond(1.0f) / 2.0f, 1e-4f);
}

TEST(PhysicsDynamics, ImpulseOnABodySwitchedFromKinematicToDynamicSendsItUpAndLeft) {
  PhysicsScene w;
  const glm::vec3 start{0, 5, 0};
  auto& box = w.box("box", {start, glm::vec3(0.5f), Kind::Kinematic});
  rigidBody(box).setMass(2.0f);
  rigidBody(box).addImpulse({100, 0, 0});  // kinematic: ignored
  w.frames(10);
  EXPECT_EQ(box.transform().position(), start);

  const float r = 2.0f;
  rigidBody(box).setKinematic(false);
  rigidBody(box).addImpulse({-r, 5 * r, 0});
  const auto before = w.physics().stepCount();
  w.frames(15);
  const float steps = static_cast<float>(w.physics().stepCount() - before);
  ASSERT_GT(steps, 0.0f);
  const glm::vec3 v = rigidBody(box).velocity();
  EXPECT_NEAR(v.x, -r / 2.0f, 1e-4f);
  EXPECT_NEAR(v.y, 5 * r / 2.0f - kG * kStep * steps, 1e-3f);
  EXPECT_NEAR(box.transform().position().x, -r / 2.0f * kStep * steps, 1e-3f);
  EXPECT_GT(box.transform().position().y, start.y + 0.5f);
}

TEST(PhysicsDynamics, MovingADynamicBodyByCodeTeleportsItAndItKeepsFalling) {
  PhysicsScene w;
  auto& box = w.box("box", {{0, 10, 0}, glm::vec3(0.5f), Kind::Dynamic});
  w.frames(30);
  const float speed = rigidBody(box).velocity().y;
  box.transform().setPosition({5, 20, 0});
  w.frames(2);
  EXPECT_FLOAT_EQ(box.transform().position().x, 5.0f);
  EXPECT_LT(box.transform().position().y, 20.0f);
  EXPECT_GT(box.transform().position().y, 19.0f);
  EXPECT_LT(rigidBody(box).velocity().y, speed);
}

TEST(PhysicsCollision, FallingBoxAndFloorEachGetOneCollisionEnterFacingTheOther) {
  PhysicsScene w;
  auto& floor = w.box("floor", {{0, 0, 0}, {4, 0.2f, 4}, Kind::Static});
  auto& box = w.box("box", {{0, 2, 0}, glm::vec3(0.5f), Kind::Dynamic});
  w.frames(180);  // lands, settles, rests

  ASSERT_EQ(contacts(box).collisions.size(), 1u);
  ASSERT_EQ(contacts(floor).collisions.size(), 1u);
  const eng::Collision& onBox = contacts(box).collisions[0];
  EXPECT_EQ(onBox.collider, &collider(floor));
  EXPECT_EQ(onBox.gameObject, &floor);
  EXPECT_NEAR(onBox.normal.y, 1.0f, 1e-3f);
  EXPECT_NEAR(onBox.point.y, 0.1f, 0.05f);
  // It fell 1.65 m: about 5.7 m/s at impact, the floor rising towards it from the box's view.
  EXPECT_NEAR(onBox.relativeVelocity.y, std::sqrt(2 * kG * 1.65f), 0.3f);

  const eng::Collision& onFloor = contacts(floor).collisions[0];
  EXPECT_EQ(onFloor.collider, &collider(box));
  EXPECT_EQ(onFloor.gameObject, &box);
  EXPECT_NEAR(onFloor.normal.y, -1.0f, 1e-3f);
  EXPECT_FLOAT_EQ(onFloor.relativeVelocity.y, -onBox.relativeVelocity.y);
  EXPECT_NEAR(box.transform().position().y, 0.35f, 0.01f);
  EXPECT_TRUE(contacts(box).triggers.empty());
}

TEST(PhysicsCollision, OverlappingSolidKinematicAndStaticBodiesStaySilent) {
  PhysicsScene w;
  auto& a = w.box("a", {{0, 0, 0}, glm::vec3(1.0f), Kind::Kinematic});
  auto& b = w.box("b", {{0.2f, 0, 0}, glm::vec3(1.0f), Kind::Kinematic});
  auto& c = w.box("c", {{0, 0.2f, 0}, glm::vec3(1.0f), Kind::Static});
  w.frames(10);
  for (auto* o : {&a, &b, &c}) {
    EXPECT_TRUE(contacts(*o).collisions.empty()) << o->name();
    EXPECT_TRUE(contacts(*o).triggers.empty()) << o->name();
  }
}

// Three spinning rings of pieces, a blade through one, boxes thrown at them; every contact and the
// final poses written down.
std::string runScenario() {
  PhysicsScene w;
  std::string journal;
  std::vector<eng::SceneObject*> rings, thrown, everything;
  for (int r = 0; r < 3; ++r) {
    auto& ring = w.scene().createObject("ring" + std::to_string(r));
    ring.transform().setPosition({r * 3.0f, 0, 0});
    rings.push_back(&ring);
    for (int i = 0; i < 12; ++i) {
      const float a = glm::radians(30.0f * i);
      auto& p = w.box(fmt::format("r{}p{}", r, i), {{0, 0, 0}, glm::vec3(0.3f), Kind::Kinematic});
      p.setParent(&ring, false);
      p.transform().setLocalPosition({std::cos(a), std::sin(a), 0});
      everything.push_back(&p);
    }
  }
  auto& blade = w.box("blade", {{-2, 1, 0}, {0.1f, 0.4f, 0.6f}, Kind::Kinematic, true});
  everything.push_back(&blade);
  for (int i = 0; i < 6; ++i) {
    auto& b = w.box(fmt::format("t{}", i), {{i * 1.5f - 1, 4, 0.05f * i}, glm::vec3(0.25f), Kind::Dynamic});
    rigidBody(b).setVelocity({0.3f * (i - 3), -2.0f, 0});
    thrown.push_back(&b);
    everything.push_back(&b);
  }
  for (int frame = 0; frame < 240; ++frame) {
    for (auto* ring : rings) ring->transform().rotate({0, 0, 1}, 2.0f);
    blade.transform().setPosition({-2 + 0.02f * frame, 1, 0});
    w.frames(1);
  }
  for (auto* o : everything) {
    for (const auto& t : contacts(*o).triggers) journal += fmt::format("{}>{} ", o->name(), t);
    for (const auto& c : contacts(*o).collisions) journal += fmt::format("{}*{} ", o->name(), c.gameObject->name());
  }
  for (auto* o : thrown) {
    const glm::vec3 p = o->transform().position();
    const glm::quat q = o->transform().rotation();
    journal += fmt::format("\n{} {:.9g} {:.9g} {:.9g} {:.9g} {:.9g} {:.9g} {:.9g}", o->name(), p.x, p.y, p.z, q.w, q.x,
                           q.y, q.z);
  }
  return journal;
}

TEST(PhysicsDeterminism, TheSameScenarioTwiceGivesTheSameContactsAndPoses) {
  const std::string first = runScenario();
  EXPECT_NE(first.find('>'), std::string::npos) << "the blade touched nothing";
  EXPECT_NE(first.find('*'), std::string::npos) << "nothing thrown hit anything";
  EXPECT_EQ(first, runScenario());
}

}  // namespace
