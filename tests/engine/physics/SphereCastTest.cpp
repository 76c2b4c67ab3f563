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

}  // namespace
