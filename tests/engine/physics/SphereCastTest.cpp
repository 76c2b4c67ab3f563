// Sphere casts: the nearest collider on the masked layers, triggers only when asked, and colliders
// where code has just put them.
#include <gtest/gtest.h>

#include "PhysicsScene.h"

namespace {

using namespace physicstest;

constexpr std::uint32_t layerBit(int layer) { return 1u << layer; }

struct CastCase {
  const char* name;
  std::uint32_t mask;
  bool includeTriggers;
  const char* expected;  // nullptr: no hit
  float distance;
  friend void PrintTo(const CastCase& c, std::ostream* os) { *os << c.name; }
};

class PhysicsSphereCast : public ::testing::TestWithParam<CastCase> {};

TEST_P(PhysicsSphereCast, FindsTheNearestColliderInTheMask) {
  const CastCase& c = GetParam();
  PhysicsScene w;
  // Along +x from the origin, unit boxes on layers 1 and 2, a trigger in between.
  w.box("other layer", {{2, 0, 0}, glm::vec3(1.0f), Kind::Static, false, 2});
  w.box("sensor", {{3, 0, 0}, glm::vec3(1.0f), Kind::Kinematic, true, 1});
  w.box("near", {{4, 0, 0}, glm::vec3(1.0f), Kind::Static, false, 1});
  w.box("far", {{6, 0, 0}, glm::vec3(1.0f), Kind::Dynamic, false, 1});
  w.box("aside", {{3, 3, 0}, glm::vec3(1.0f), Kind::Static, false, 1});
  w.physics().setGravity({0, 0, 0});
  w.frames(2);

  eng::RaycastHit hit;
  const bool found = w.physics().sphereCast({0, 0, 0}, 0.25f, {1, 0, 0}, 20.0f, c.mask, hit, c.includeTriggers);
  if (!c.expected) {
    EXPECT_FALSE(found);
    return;
  }
  ASSERT_TRUE(found);
  EXPECT_EQ(hit.collider->object().name(), c.expected);
  EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
  EXPECT_NEAR(hit.point.x, c.distance + 0.25f, 1e-3f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Masks, PhysicsSphereCast,
    ::testing::Values(CastCase{"SkipsTriggersAndOtherLayers", layerBit(1), false, "near", 3.25f},
                      CastCase{"TriggersWhenAsked", layerBit(1), true, "sensor", 2.25f},
                      CastCase{"NearestOfSeveralLayers", layerBit(1) | layerBit(2), false, "other layer", 1.25f},
                      CastCase{"AllLayers", eng::PhysicsWorld::kAllLayers, true, "other layer", 1.25f},
                      CastCase{"NothingOnTheMaskedLayer", layerBit(5), true, nullptr, 0},
                      CastCase{"EmptyMask", 0, true, nullptr, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsSphereCastFollows, SeesAStaticColliderWhereCodeJustMovedItAndStopsAtMaxDistance) {
  PhysicsScene w;
  auto& target = w.box("target", {{10, 0, 0}, glm::vec3(1.0f), Kind::Static});
  w.frames(1);
  eng::RaycastHit hit;
  EXPECT_FALSE(w.physics().sphereCast({0, 0, 0}, 0.1f, {2, 0, 0}, 5.0f, eng::PhysicsWorld::kAllLayers, hit));

  target.transform().setPosition({3, 0, 0});  // no step in between
  ASSERT_TRUE(w.physics().sphereCast({0, 0, 0}, 0.1f, {2, 0, 0}, 5.0f, eng::PhysicsWorld::kAllLayers, hit));
  EXPECT_EQ(hit.collider, &collider(target));
  EXPECT_NEAR(hit.distance, 2.4f, 1e-3f);

  collider(target).setEnabled(false);
  EXPECT_FALSE(w.physics().sphereCast({0, 0, 0}, 0.1f, {1, 0, 0}, 5.0f, eng::PhysicsWorld::kAllLayers, hit));
}

TEST(PhysicsSphereCastFollows, BadArgumentsReportNoHit) {
  PhysicsScene w;
  w.box("target", {{2, 0, 0}, glm::vec3(1.0f), Kind::Static});
  eng::RaycastHit hit;
  auto& physics = w.physics();
  EXPECT_FALSE(physics.sphereCast({0, 0, 0}, 0.1f, {0, 0, 0}, 5.0f, eng::PhysicsWorld::kAllLayers, hit));
  EXPECT_FALSE(physics.sphereCast({0, 0, 0}, -1.0f, {1, 0, 0}, 5.0f, eng::PhysicsWorld::kAllLayers, hit));
  EXPECT_FALSE(physics.sphereCast({0, 0, 0}, 0.1f, {1, 0, 0}, -5.0f, eng::PhysicsWorld::kAllLayers, hit));
  EXPECT_FALSE(physics.sphereCast({NAN, 0, 0}, 0.1f, {1, 0, 0}, 5.0f, eng::PhysicsWorld::kAllLayers, hit));
  EXPECT_TRUE(physics.sphereCast({0, 0, 0}, 0.0f, {1, 0, 0}, INFINITY, eng::PhysicsWorld::kAllLayers, hit));
}

TEST(PhysicsSphereCastAmong, SeesOnlyTheListedSolidCollidersWhereTheLastStepLeftThem) {
  PhysicsScene w;
  // Along +x: an unlisted box first, a listed trigger, then the two listed solid boxes.
  w.box("unlisted", {{2, 0, 0}, glm::vec3(1.0f), Kind::Static});
  auto& sensor = w.box("sensor", {{3, 0, 0}, glm::vec3(1.0f), Kind::Kinematic, true});
  auto& near = w.box("near", {{5, 0, 0}, glm::vec3(1.0f), Kind::Kinematic});
  auto& far = w.box("far", {{7, 0, 0}, glm::vec3(1.0f), Kind::Static});
  w.physics().setGravity({0, 0, 0});
  w.frames(2);
  const std::vector<const eng::Collider*> listed{&collider(far), &collider(sensor), &collider(near)};
  eng::RaycastHit hit;
  ASSERT_TRUE(w.physics().sphereCastAmong(listed, {0, 0, 0}, 0.25f, {1, 0, 0}, 20.0f, hit));
  EXPECT_EQ(hit.collider, &collider(near));
  EXPECT_NEAR(hit.distance, 4.25f, 1e-3f);
  EXPECT_NEAR(hit.point.x, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);

  // Moved by code but not yet stepped: still where the step left it.
  near.transform().setPosition({5, 4, 0});
  ASSERT_TRUE(w.physics().sphereCastAmong(listed, {0, 0, 0}, 0.25f, {1, 0, 0}, 20.0f, hit));
  EXPECT_EQ(hit.collider, &collider(near));
  w.frames(2);
  ASSERT_TRUE(w.physics().sphereCastAmong(listed, {0, 0, 0}, 0.25f, {1, 0, 0}, 20.0f, hit));
  EXPECT_EQ(hit.collider, &collider(far));

  collider(far).setEnabled(false);
  EXPECT_FALSE(w.physics().sphereCastAmong(listed, {0, 0, 0}, 0.25f, {1, 0, 0}, 20.0f, hit));
  EXPECT_FALSE(w.physics().sphereCastAmong(listed, {0, 0, 0}, 0.25f, {1, 0, 0}, 1.0f, hit));  // too short
  EXPECT_FALSE(w.physics().sphereCastAmong({}, {0, 0, 0}, 0.25f, {1, 0, 0}, 20.0f, hit));
}

TEST(PhysicsSphereCastAmong, AgreesWithTheWorldSweepOnATurnedBox) {
  PhysicsScene w;
  auto& box = w.box("turned", {{0, -2, 0.1f}, glm::vec3(1.0f, 0.3f, 0.6f), Kind::Kinematic});
  box.transform().setLocalEulerAngles({10, 20, 35});
  w.frames(2);
  const std::vector<const eng::Collider*> listed{&collider(box)};
  for (float x : {-0.6f, -0.2f, 0.0f, 0.3f, 0.7f}) {
    eng::RaycastHit among, world;
    const bool a = w.physics().sphereCastAmong(listed, {x, 1, 0}, 0.2f, {0, -1, 0}, 5.0f, among);
    const bool b = w.physics().sphereCast({x, 1, 0}, 0.2f, {0, -1, 0}, 5.0f, eng::PhysicsWorld::kAllLayers, world);
    ASSERT_EQ(a, b) << "at x " << x;
    if (!a) continue;
    EXPECT_NEAR(among.distance, world.distance, 1e-4f) << "at x " << x;
    EXPECT_NEAR(glm::distance(among.point, world.point), 0.0f, 1e-4f) << "at x " << x;
  }
}

}  // namespace
