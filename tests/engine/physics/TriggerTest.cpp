// Trigger-enter between kinematic bodies: real touching only, once per begin, on both sides;
// disabled colliders, the layer matrix, and callbacks that tear things down.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "PhysicsScene.h"

namespace {

using namespace physicstest;
using Names = std::vector<std::string>;

const glm::vec3 kPieceSize{0.3f};
const glm::vec3 kBladeSize{0.2f};

BoxSpec blade(glm::vec3 at, int layer = 0) { return {at, kBladeSize, Kind::Kinematic, true, layer}; }
BoxSpec piece(glm::vec3 at, int layer = 0) { return {at, kPieceSize, Kind::Kinematic, false, layer}; }

TEST(PhysicsTrigger, KinematicTriggerSweptThroughKinematicBoxesEntersEachOncePerPassOnBothSides) {
  PhysicsScene w;
  auto& knife = w.box("knife", blade({-2, 0, 0}));
  auto& p0 = w.box("p0", piece({-1, 0, 0}));
  auto& p1 = w.box("p1", piece({0, 0, 0}));
  auto& p2 = w.box("p2", piece({1, 0, 0}));

  // 0.05 per frame: the blade sits inside each piece for several fixed steps.
  auto sweep = [&](float from, float to) {
    const int frames = static_cast<int>(std::round(std::abs(to - from) / 0.05f));
    for (int i = 1; i <= frames; ++i) {
      knife.transform().setPosition({from + (to - from) * static_cast<float>(i) / frames, 0, 0});
      w.frames(1);
    }
  };
  sweep(-2, 2);
  EXPECT_EQ(contacts(knife).triggers, (Names{"p0", "p1", "p2"}));
  for (auto* p : {&p0, &p1, &p2}) EXPECT_EQ(contacts(*p).triggers, Names{"knife"}) << p->name();

  sweep(2, -2);
  EXPECT_EQ(contacts(knife).triggers, (Names{"p0", "p1", "p2", "p2", "p1", "p0"}));
  for (auto* p : {&p0, &p1, &p2}) EXPECT_EQ(contacts(*p).triggers, (Names{"knife", "knife"})) << p->name();
  EXPECT_TRUE(contacts(knife).collisions.empty());
}

struct NearMiss {
  const char* name;
  BoxSpec box;
  glm::vec3 touchingBladeAt;  // where the blade does touch it
  friend void PrintTo(const NearMiss& c, std::ostream* os) { *os << c.name; }
};

class PhysicsTriggerNearMiss : public ::testing::TestWithParam<NearMiss> {};

TEST_P(PhysicsTriggerNearMiss, BoundingBoxesOverlappingIsNotTouching) {
  PhysicsScene w;
  auto& knife = w.box("knife", blade({0, 0, 0}));
  auto& near = w.box("near", GetParam().box);
  w.frames(10);
  EXPECT_TRUE(contacts(knife).triggers.empty());
  EXPECT_TRUE(contacts(near).triggers.empty());

  knife.transform().setPosition(GetParam().touchingBladeAt);
  w.frames(10);
  EXPECT_EQ(contacts(knife).triggers, Names{"near"});
  EXPECT_EQ(contacts(near).triggers, Names{"knife"});
}

const glm::quat kUpright{1, 0, 0, 0};
const glm::quat kDiamond = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1));

INSTANTIATE_TEST_SUITE_P(
    Shapes, PhysicsTriggerNearMiss,
    ::testing::Values(
        // A unit cube turned 45 degrees: its box reaches down to (0.043, 0.043), into the blade's
        // (which ends at 0.1), while the diamond itself stays 0.4 away from the blade's corner.
        NearMiss{"turned", {{0.75f, 0.75f, 0}, glm::vec3(1.0f), Kind::Kinematic, false, 0, kDiamond}, {0.4f, 0.4f, 0}},
        // The object sits on the blade but its collider's centre is moved well clear of it.
        NearMiss{"offset", {{0, 0, 0}, kPieceSize, Kind::Kinematic, false, 0, kUpright, {2, 0, 0}}, {2, 0, 0}},
        // A static collider (no rigid body) counts as much as a kinematic one.
        NearMiss{"static", {{0.75f, 0.75f, 0}, glm::vec3(1.0f), Kind::Static, false, 0, kDiamond}, {0.4f, 0.4f, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

enum class Switch { PieceColliderOff, PieceObjectInactive, BladeColliderOff };
const char* nameOf(Switch s) {
  switch (s) {
    case Switch::PieceColliderOff:
      return "PieceColliderOff";
    case Switch::PieceObjectInactive:
      return "PieceObjectInactive";
    case Switch::BladeColliderOff:
      return "BladeColliderOff";
  }
  return "?";
}
void PrintTo(Switch s, std::ostream* os) { *os << nameOf(s); }

class PhysicsTriggerDisabled : public ::testing::TestWithParam<Switch> {};

TEST_P(PhysicsTriggerDisabled, DisabledColliderNeverFiresUntilEnabledAgain) {
  PhysicsScene w;
  auto& knife = w.box("knife", blade({0, 0, 0}));
  auto& p = w.box("p", piece({0.1f, 0, 0}));
  auto setOn = [&](bool on) {
    switch (GetParam()) {
      case Switch::PieceColliderOff:
        collider(p).setEnabled(on);
        break;
      case Switch::PieceObjectInactive:
        p.setActive(on);
        break;
      case Switch::BladeColliderOff:
        collider(knife).setEnabled(on);
        break;
    }
  };
  setOn(false);
  w.frames(10);
  // Switched off while touching, then moved about: still nothing.
  knife.transform().setPosition({0.05f, 0, 0});
  w.frames(10);
  EXPECT_TRUE(contacts(knife).triggers.empty());
  EXPECT_TRUE(contacts(p).triggers.empty());

  setOn(true);
  w.frames(10);
  EXPECT_EQ(contacts(knife).triggers, Names{"p"});
  EXPECT_EQ(contacts(p).triggers, Names{"knife"});
}

INSTANTIATE_TEST_SUITE_P(Ways, PhysicsTriggerDisabled,
                         ::testing::Values(Switch::PieceColliderOff, Switch::PieceObjectInactive,
                                           Switch::BladeColliderOff),
                         [](const auto& info) { return std::string(nameOf(info.param)); });

TEST(PhysicsTrigger, SwitchingOffAndOnWhileTouchingBeginsAgain) {
  PhysicsScene w;
  auto& knife = w.box("knife", blade({0, 0, 0}));
  auto& p = w.box("p", piece({0.1f, 0, 0}));
  w.frames(5);
  collider(p).setEnabled(false);
  w.frames(5);
  collider(p).setEnabled(true);
  w.frames(5);
  EXPECT_EQ(contacts(knife).triggers, (Names{"p", "p"}));
}

TEST(PhysicsLayers, MatrixBlocksAPairAndIsReadAgainWhenLayersOrMatrixChange) {
  PhysicsScene w;
  constexpr int kBlade = 8, kBlocked = 9, kOpen = 10;
  w.physics().setLayersCollide(kBlade, kBlocked, false);
  auto& knife = w.box("knife", blade({0, 0, 0}, kBlade));
  auto& blocked = w.box("blocked", piece({0.1f, 0, 0}, kBlocked));
  auto& open = w.box("open", piece({-0.1f, 0, 0}, kOpen));
  auto& later = w.box("later", piece({0, 0.1f, 0}, kBlocked));
  w.frames(10);
  EXPECT_EQ(contacts(knife).triggers, Names{"open"});
  EXPECT_TRUE(contacts(blocked).triggers.empty());
  EXPECT_EQ(contacts(open).triggers, Names{"knife"});

  // Neither moves: only the new layer can make the pair.
  blocked.setLayer(kOpen);
  w.frames(3);
  EXPECT_EQ(contacts(knife).triggers, (Names{"open", "blocked"}));

  w.physics().setLayersCollide(kBlade, kBlocked, true);
  w.frames(3);
  EXPECT_EQ(contacts(knife).triggers, (Names{"open", "blocked", "later"}));
  EXPECT_EQ(contacts(later).triggers, Names{"knife"});
}

TEST(PhysicsLayers, BlockedLayersLetADynamicBodyFallThrough) {
  PhysicsScene w;
  w.physics().setLayersCollide(3, 4, false);
  auto& floor = w.box("floor", {{0, 0, 0}, {4, 0.2f, 4}, Kind::Static, false, 3});
  auto& ghost = w.box("ghost", {{0, 1, 0}, glm::vec3(0.5f), Kind::Dynamic, false, 4});
  auto& solid = w.box("solid", {{1, 1, 0}, glm::vec3(0.5f), Kind::Dynamic, false, 0});
  w.frames(90);
  EXPECT_LT(ghost.transform().position().y, -1.0f);
  EXPECT_NEAR(solid.transform().position().y, 0.1f + 0.25f, 0.02f);
  EXPECT_TRUE(contacts(ghost).collisions.empty());
  EXPECT_EQ(contacts(floor).collisions.size(), 1u);
}

enum class Action { DestroyLater, DestroyNow, DisableCollider, Deactivate, BlockLayer, MakeDynamicAndKick };

struct CallbackCase {
  const char* name;
  Action action;
  bool piecesHearIt;       // whether each piece still gets its own callback after the blade's
  std::size_t bodiesLeft;  // in the world once things settle (a rigid body without its collider stays)
  friend void PrintTo(const CallbackCase& c, std::ostream* os) { *os << c.name; }
};

class PhysicsTriggerCallback : public ::testing::TestWithParam<CallbackCase> {};

TEST_P(PhysicsTriggerCallback, ActingOnTheOtherObjectInsideTheCallbackIsSafe) {
  const CallbackCase& c = GetParam();
  PhysicsScene w;
  w.physics().setLayersCollide(0, 7, false);
  auto& knife = w.box("knife", blade({0, 0, 0}));
  // Three pieces clear of each other, all touching the blade in the same step, so later ones are
  // delivered after earlier ones were acted on.
  const glm::vec3 at[] = {{-0.16f, 0, 0}, {0.16f, 0, 0}, {0, 0.16f, 0}};
  Names heard;
  std::vector<eng::Ref<eng::SceneObject>> pieces;
  for (int i = 0; i < 3; ++i) {
    auto& p = w.box("p" + std::to_string(i), {at[i], glm::vec3(0.15f), Kind::Kinematic});
    contacts(p).onTrigger = [&heard, name = p.name()](eng::Collider&) { heard.push_back(name); };
    pieces.push_back(p.ref());
  }
  contacts(knife).onTrigger = [&](eng::Collider& other) {
    eng::SceneObject& o = other.object();
    switch (c.action) {
      case Action::DestroyLater:
        w.scene().destroy(o);
        break;
      case Action::DestroyNow:
        w.scene().destroyImmediate(o);
        break;
      case Action::DisableCollider:
        other.setEnabled(false);
        break;
      case Action::Deactivate:
        o.setActive(false);
        break;
      case Action::BlockLayer:
        o.setLayer(7);
        break;
      case Action::MakeDynamicAndKick:
        rigidBody(o).setKinematic(false);
        rigidBody(o).addImpulse({0, 5, 0});
        break;
    }
  };
  w.frames(30);
  EXPECT_EQ(contacts(knife).triggers, (Names{"p0", "p1", "p2"}));
  EXPECT_EQ(heard, c.piecesHearIt ? (Names{"p0", "p1", "p2"}) : Names{});
  EXPECT_EQ(w.physics().bodyCount(), c.bodiesLeft);
  if (c.action == Action::MakeDynamicAndKick) {
    for (auto& p : pieces) EXPECT_GT(p->transform().position().y, 1.0f) << p->name();
  }
}

INSTANTIATE_TEST_SUITE_P(Actions, PhysicsTriggerCallback,
                         ::testing::Values(CallbackCase{"DestroyAtFrameEnd", Action::DestroyLater, true, 1},
                                           CallbackCase{"DestroyImmediately", Action::DestroyNow, false, 1},
                                           CallbackCase{"DisableItsCollider", Action::DisableCollider, false, 4},
                                           CallbackCase{"DeactivateIt", Action::Deactivate, false, 1},
                                           CallbackCase{"MoveItToABlockedLayer", Action::BlockLayer, true, 4},
                                           CallbackCase{"MakeItDynamicAndKickIt", Action::MakeDynamicAndKick, true, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsTriggerCallback, APieceDestroyingTheBladeAtOnceStopsTheRestOfItsContacts) {
  PhysicsScene w;
  auto& knife = w.box("knife", blade({0, 0, 0}));
  auto knifeRef = knife.ref();
  auto& p0 = w.box("p0", piece({0, 0.1f, 0}));
  auto& p1 = w.box("p1", piece({0.05f, 0.1f, 0}));
  contacts(p0).onTrigger = [&](eng::Collider& other) { w.scene().destroyImmediate(other.object()); };
  w.frames(10);
  EXPECT_FALSE(knifeRef);
  EXPECT_EQ(contacts(p0).triggers, Names{"knife"});
  EXPECT_TRUE(contacts(p1).triggers.empty());
  EXPECT_EQ(w.physics().bodyCount(), 2u);
}

}  // namespace
