// Cached world transforms (and the inverse matrix) against a fresh walk to the root done the old way:
// equal bit for bit after every kind of change, at every depth, including a change above that the
// child never sees.
#include <gtest/gtest.h>

#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace {

// The walk the cache replaces, operation for operation.
glm::mat4 LocalMatrix(const eng::Transform& t) {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), t.localPosition());
  m *= glm::mat4_cast(t.localRotation());
  return glm::scale(m, t.localScale());
}
glm::mat4 WalkMatrix(const eng::Transform& t) {
  return t.parent() ? WalkMatrix(*t.parent()) * LocalMatrix(t) : LocalMatrix(t);
}
glm::vec3 WalkPosition(const eng::Transform& t) {
  return t.parent() ? glm::vec3(WalkMatrix(*t.parent()) * glm::vec4(t.localPosition(), 1.0f)) : t.localPosition();
}
glm::quat WalkRotation(const eng::Transform& t) {
  return t.parent() ? WalkRotation(*t.parent()) * t.localRotation() : t.localRotation();
}
glm::vec3 WalkScale(const eng::Transform& t) {
  return t.parent() ? WalkScale(*t.parent()) * t.localScale() : t.localScale();
}

template <typename T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

struct TransformCache : ::testing::Test {
  eng::Runtime runtime;
  std::vector<eng::SceneObject*> objects;  // a root, then each one the child of the one before

  void SetUp() override {
    runtime.registerScene(0, "t", [](eng::Scene&) {});
    runtime.loadScene(0);
    eng::Scene& s = *runtime.activeScene();
    eng::SceneObject* parent = nullptr;
    for (int i = 0; i < 4; ++i) {
      eng::SceneObject& o = s.createObject("o" + std::to_string(i), parent);
      o.transform().setLocalPosition({0.3f * i + 0.1f, -0.7f, 1.3f});
      o.transform().setLocalEulerAngles({11.0f * i, 23.0f, -37.0f});
      o.transform().setLocalScale({1.1f, 0.9f + 0.05f * i, 1.3f});
      objects.push_back(&o);
      parent = &o;
    }
  }
  eng::Transform& at(std::size_t i) { return objects[i]->transform(); }

  void ExpectAllFresh(const char* after) {
    for (std::size_t i = 0; i < objects.size(); ++i) {
      const eng::Transform& t = at(i);
      EXPECT_TRUE(SameBits(t.position(), WalkPosition(t))) << after << ", depth " << i;
      EXPECT_TRUE(SameBits(t.rotation(), WalkRotation(t))) << after << ", depth " << i;
      EXPECT_TRUE(SameBits(t.lossyScale(), WalkScale(t))) << after << ", depth " << i;
      EXPECT_TRUE(SameBits(t.localToWorld(), WalkMatrix(t))) << after << ", depth " << i;
      EXPECT_TRUE(SameBits(t.worldToLocal(), glm::inverse(WalkMatrix(t)))) << after << ", depth " << i;
    }
  }
};

TEST_F(TransformCache, CachedWorldValuesEqualAFreshWalkAfterEveryChange) {
  ExpectAllFresh("set-up");
  at(0).setLocalPosition({2.0f, 0.5f, -1.0f});
  ExpectAllFresh("root moved");
  at(1).setLocalRotation(glm::angleAxis(0.4f, glm::normalize(glm::vec3(1, 2, 3))));
  ExpectAllFresh("middle turned");
  at(2).setLocalScale({0.5f, 2.0f, 1.0f});
  ExpectAllFresh("middle scaled");
  at(3).setPosition({-1.0f, 4.0f, 0.25f});
  ExpectAllFresh("leaf placed in world space");
  at(2).setRotation(glm::angleAxis(1.1f, glm::vec3(0, 1, 0)));
  ExpectAllFresh("middle turned in world space");
  at(1).rotate({0, 0, 1}, 7.0f);
  ExpectAllFresh("middle turned about itself");
  at(1).rotate({0, 1, 0}, -13.0f, false);
  ExpectAllFresh("middle turned about the world");
  at(0).setLocalEulerAngles({5.0f, 190.0f, 2.0f});
  ExpectAllFresh("root turned by angles");
}

TEST_F(TransformCache, AChangeAboveReachesALeafThatWasReadOnlyThroughItsParent) {
  // Only the middle is read; the leaf's cache stays empty, then the root moves twice.
  (void)at(2).position();
  at(0).setLocalPosition({9.0f, 9.0f, 9.0f});
  (void)at(3).localToWorld();
  at(0).setLocalPosition({-3.0f, 1.0f, 0.0f});
  ExpectAllFresh("root moved after a partial read");
}

TEST_F(TransformCache, ReparentingDropsTheCacheOfTheOldParent) {
  ExpectAllFresh("set-up");
  eng::Scene& s = *runtime.activeScene();
  eng::SceneObject& other = s.createObject("other");
  other.transform().setLocalPosition({5.0f, -2.0f, 0.0f});
  other.transform().setLocalScale({2.0f, 2.0f, 2.0f});
  objects[2]->setParent(&other, false);
  // The leaf now sits under "other"; its parent chain is other, o2, o3.
  for (eng::Transform* t : {&at(2), &at(3)}) {
    EXPECT_TRUE(SameBits(t->position(), WalkPosition(*t)));
    EXPECT_TRUE(SameBits(t->localToWorld(), WalkMatrix(*t)));
    EXPECT_TRUE(SameBits(t->lossyScale(), WalkScale(*t)));
  }
  other.transform().setLocalPosition({0.0f, 1.0f, 0.0f});
  EXPECT_TRUE(SameBits(at(3).position(), WalkPosition(at(3))));
}

TEST_F(TransformCache, WorldVersionMovesWithAnyChangeAboveAndOnlyThen) {
  const auto before = at(3).worldVersion();
  (void)at(3).position();
  (void)at(3).rotation();
  EXPECT_EQ(at(3).worldVersion(), before);  // reading is not a change
  at(1).setLocalPosition({0.0f, 0.0f, 1.0f});
  const auto moved = at(3).worldVersion();
  EXPECT_NE(moved, before);
  (void)at(3).position();
  at(3).setLocalScale({1.0f, 1.0f, 1.0f});
  EXPECT_NE(at(3).worldVersion(), moved);
}

}  // namespace
