#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Material.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImageTweens.h"
#include "support/CapturedLog.h"
#include "support/SceneWorld.h"

namespace {

using eng::Ease;
using testsupport::SceneWorld;
namespace tween = eng::tween;

// A behaviour whose update runs whatever the test puts in it.
struct Scripted : eng::Behaviour {
  std::function<void(Scripted&)> onUpdate;
  float value = 0.0f;
  void update() override {
    if (onUpdate) onUpdate(*this);
  }
};

// Degrees apart, the short way round.
float angleApart(float a, float b) {
  const float d = std::fmod(std::fabs(a - b), 360.0f);
  return d > 180.0f ? 360.0f - d : d;
}

void expectNear(glm::vec4 actual, glm::vec4 expected, const std::string& when) {
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4f) << when << ", component " << i;
}

// Each case builds its target, starts a 1 s Linear tween and hands back a reader of the value.
struct PropertyCase {
  const char* name;
  std::function<std::function<glm::vec4()>(SceneWorld&, eng::TweenHandle&)> start;
  glm::vec4 from;
  glm::vec4 to;
};

TEST(Tween, EachPropertyPassesThroughLinearMidpointsAndLandsOnItsEnd) {
  const std::vector<PropertyCase> cases = {
      {"world move under a scaled, offset parent",
       [](SceneWorld& w, eng::TweenHandle& h) {
         auto& parent = w.object("parent", nullptr, {10, 0, 0});
         parent.transform().setLocalScale(glm::vec3(2.0f));
         auto& child = w.object("child", &parent, {1, 0, 0});
         h = tween::moveTo(child.transform(), {12, 4, -2}, 1.0f);
         return std::function<glm::vec4()>([&child] { return glm::vec4(child.transform().position(), 0); });
       },
       {12, 0, 0, 0},
       {12, 4, -2, 0}},
      {"local move",
       [](SceneWorld& w, eng::TweenHandle& h) {
         auto& parent = w.object("parent", nullptr, {10, 0, 0});
         auto& child = w.object("child", &parent, {1, 0, 0});
         h = tween::moveTo(child.transform(), {3, 2, 1}, 1.0f, tween::Space::Local);
         return std::function<glm::vec4()>([&child] { return glm::vec4(child.transform().localPosition(), 0); });
       },
       {1, 0, 0, 0},
       {3, 2, 1, 0}},
      {"world x only",
       [](SceneWorld& w, eng::TweenHandle& h) {
         auto& o = w.object("o", nullptr, {5, 1, 2});
         h = tween::moveXTo(o.transform(), 9, 1.0f);
         return std::function<glm::vec4()>([&o] { return glm::vec4(o.transform().position(), 0); });
       },
       {5, 1, 2, 0},
       {9, 1, 2, 0}},
      {"local y only",
       [](SceneWorld& w, eng::TweenHandle& h) {
         auto& parent = w.object("parent", nullptr, {0, 100, 0});
         auto& o = w.object("o", &parent, {5, 1, 2});
         h = tween::moveYTo(o.transform(), -3, 1.0f, tween::Space::Local);
         return std::function<glm::vec4()>([&o] { return glm::vec4(o.transform().localPosition(), 0); });
       },
       {5, 1, 2, 0},
       {5, -3, 2, 0}},
      {"world z only",
       [](SceneWorld& w, eng::TweenHandle& h) {
         auto& o = w.object("o", nullptr, {5, 1, 2});
         h = tween::moveZTo(o.transform(), 6, 1.0f);
         return std::function<glm::vec4()>([&o] { return glm::vec4(o.transform().position(), 0); });
       },
       {5, 1, 2, 0},
       {5, 1, 6, 0}},
      {"scale",
       [](SceneWorld& w, eng::TweenHandle& h) {
         auto& o = w.object("o");
         h = tween::scaleTo(o.transform(), {2, 3, 5}, 1.0f);
         return std::function<glm::vec4()>([&o] { return glm::vec4(o.transform().localScale(), 0); });
       },
       {1, 1, 1, 0},
       {2, 3, 5, 0}},
      {"uniform scale",
       [](SceneWorld& w, eng::TweenHandle& h) {
         auto& o = w.object("o");
         h = tween::scaleTo(o.transform(), 0.5f, 1.0f);
         return std::function<glm::vec4()>([&o] { return glm::vec4(o.transform().localScale(), 0); });
       },
       {1, 1, 1, 0},
       {0.5f, 0.5f, 0.5f, 0}},
      {"material float",
       [](SceneWorld& w, eng::TweenHandle& h) {
         auto& o = w.object("o");
         auto m = std::make_shared<eng::Material>("peel");
         m->setFloat("_Peel", 0.2f);
         h = tween::materialFloat(m, "_Peel", 1.0f, 1.0f, o);
         return std::function<glm::vec4()>([m] { return glm::vec4(m->getFloat("_Peel"), 0, 0, 0); });
       },
       {0.2f, 0, 0, 0},
       {1, 0, 0, 0}},
      {"material main colour",
       [](SceneWorld& w, eng::TweenHandle& h) {
         auto& o = w.object("o");
         auto m = std::make_shared<eng::Material>("skin");
         h = tween::materialColor(m, "", {0, 0.5f, 1, 0}, 1.0f, o);
         return std::function<glm::vec4()>([m] { return m->color(); });
       },
       {1, 1, 1, 1},
       {0, 0.5f, 1, 0}},
      {"material named colour",
       [](SceneWorld& w, eng::TweenHandle& h) {
         auto& o = w.object("o");
         auto m = std::make_shared<eng::Material>("skin");
         m->setColor("_Rim", {0, 0, 0, 1});
         h = tween::materialColor(m, "_Rim", {1, 0, 0.5f, 1}, 1.0f, o);
         return std::function<glm::vec4()>([m] { return m->getColor("_Rim"); });
       },
       {0, 0, 0, 1},
       {1, 0, 0.5f, 1}},
      {"image fill",
       [](SceneWorld& w, eng::TweenHandle& h) {
         auto& image = w.object("bar").addBehaviour<eng::ui::Image>("bar");
         h = tween::fillTo(image, 0.0f, 1.0f);
         return std::function<glm::vec4()>([&image] { return glm::vec4(image.fillAmount(), 0, 0, 0); });
       },
       {1, 0, 0, 0},
       {0, 0, 0, 0}},
      {"image colour",
       [](SceneWorld& w, eng::TweenHandle& h) {
         auto& image = w.object("icon").addBehaviour<eng::ui::Image>("icon");
         h = tween::colorTo(image, {1, 1, 1, 0}, 1.0f);
         return std::function<glm::vec4()>([&image] { return image.color(); });
       },
       {1, 1, 1, 1},
       {1, 1, 1, 0}},
      {"float of a behaviour",
       [](SceneWorld& w, eng::TweenHandle& h) {
         auto& b = w.object("o").addBehaviour<Scripted>();
         b.value = -2.0f;
         h = tween::floatTo(
             b, [&b] { return b.value; }, [&b](float v) { b.value = v; }, 6.0f, 1.0f);
         return std::function<glm::vec4()>([&b] { return glm::vec4(b.value, 0, 0, 0); });
       },
       {-2, 0, 0, 0},
       {6, 0, 0, 0}},
      {"vector of an object",
       [](SceneWorld& w, eng::TweenHandle& h) {
         auto& o = w.object("o");
         auto value = std::make_shared<glm::vec3>(1, 2, 3);
         h = tween::vec3To(
             o, [value] { return *value; }, [value](glm::vec3 v) { *value = v; }, {3, 2, 1}, 1.0f);
         return std::function<glm::vec4()>([value] { return glm::vec4(*value, 0); });
       },
       {1, 2, 3, 0},
       {3, 2, 1, 0}},
  };

  for (const PropertyCase& c : cases) {
    SCOPED_TRACE(c.name);
    SceneWorld world;
    eng::TweenHandle handle;
    auto read = c.start(world, handle);
    int completions = 0;
    handle.setEase(Ease::Linear).onComplete([&] { ++completions; });
    ASSERT_TRUE(handle.isActive());

    expectNear(read(), c.from, "before the first frame");
    world.step(0.25f);
    expectNear(read(), c.from + (c.to - c.from) * 0.25f, "after 0.25 s");
    world.step(0.5f);
    expectNear(read(), c.from + (c.to - c.from) * 0.75f, "after 0.75 s");
    EXPECT_EQ(completions, 0);
    world.step(0.5f);
    expectNear(read(), c.to, "after 1.25 s");
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(handle.isActive());
    world.step(0.5f);
    EXPECT_EQ(completions, 1);
  }
}

TEST(Tween, AxisMovesOnOneTransformDoNotUndoEachOther) {
  SceneWorld w;
  auto& o = w.object("o", nullptr, {0, 0, 0});
  tween::moveXTo(o.transform(), 4, 1.0f).setEase(Ease::Linear);
  tween::moveYTo(o.transform(), 8, 0.5f).setEase(Ease::Linear);
  w.step(0.25f);
  EXPECT_NEAR(o.transform().position().x, 1.0f, 1e-5f);
  EXPECT_NEAR(o.transform().position().y, 4.0f, 1e-5f);
  w.step(1.0f);
  EXPECT_NEAR(o.transform().position().x, 4.0f, 1e-5f);
  EXPECT_NEAR(o.transform().position().y, 8.0f, 1e-5f);
}

TEST(Tween, EaseShapesTheProgress) {
  SceneWorld w;
  auto& o = w.object("o");
  tween::moveXTo(o.transform(), 10, 1.0f).setEase(Ease::InQuad);
  auto& p = w.object("p");
  tween::moveXTo(p.transform(), 10, 1.0f);  // the default, OutQuad
  w.step(0.5f);
  EXPECT_NEAR(o.transform().position().x, 2.5f, 1e-4f);
  EXPECT_NEAR(p.transform().position().x, 7.5f, 1e-4f);
}

TEST(Tween, RotateToTakesTheShortWayAndRotateByTheWholeWay) {
  SceneWorld w;
  auto& o = w.object("o");
  o.transform().setLocalEulerAngles({0, 270, 0});
  tween::rotateTo(o.transform(), {0, 0, 0}, 1.0f).setEase(Ease::Linear);
  auto& spit = w.object("spit");
  tween::rotateBy(spit.transform(), {0, 0, 720}, 1.0f).setEase(Ease::Linear);

  w.step(0.5f);
  EXPECT_LT(angleApart(o.transform().localEulerAngles().y, 315.0f), 1e-2f);   // 270 -> 360, not back via 135
  EXPECT_LT(angleApart(spit.transform().localEulerAngles().z, 0.0f), 1e-2f);  // one full turn done
  w.step(0.125f);
  EXPECT_LT(angleApart(spit.transform().localEulerAngles().z, 90.0f), 1e-2f);
  w.step(0.5f);
  EXPECT_NEAR(glm::abs(glm::dot(o.transform().localRotation(), glm::quat(1, 0, 0, 0))), 1.0f, 1e-5f);
  EXPECT_NEAR(glm::abs(glm::dot(spit.transform().localRotation(), glm::quat(1, 0, 0, 0))), 1.0f, 1e-5f);
}

TEST(Tween, RelativeEndIsAnOffsetFromTheStart) {
  SceneWorld w;
  auto& o = w.object("o", nullptr, {3, 0, 0});
  tween::moveXTo(o.transform(), 2, 1.0f).setRelative().setEase(Ease::Linear);
  w.step(0.5f);
  EXPECT_NEAR(o.transform().position().x, 4.0f, 1e-5f);
  w.step(0.5f);
  EXPECT_NEAR(o.transform().position().x, 5.0f, 1e-5f);
}

TEST(Tween, DelayWaitsThenStartsFromTheValueAtThatMoment) {
  SceneWorld w;
  auto& o = w.object("o");
  tween::moveXTo(o.transform(), 10, 1.0f).setDelay(0.5f).setEase(Ease::Linear);
  w.step(0.25f);
  EXPECT_EQ(o.transform().position().x, 0.0f);
  o.transform().setPosition({4, 0, 0});  // something else moves it while the tween waits
  w.step(0.5f);                          // 0.25 s of delay left, then 0.25 s of tween
  EXPECT_NEAR(o.transform().position().x, 4.0f + 6.0f * 0.25f, 1e-4f);
  w.step(0.75f);
  EXPECT_EQ(o.transform().position().x, 10.0f);
}

TEST(Tween, FollowsScaledTimeUnlessToldOtherwise) {
  struct Case {
    float timeScale;
    bool unscaled;
    float expectedX;  // after 0.5 s of real time, for a 1 s move to 1
  };
  for (const Case& c : {Case{0.0f, false, 0.0f}, Case{0.5f, false, 0.25f}, Case{2.0f, false, 1.0f},
                        Case{0.0f, true, 0.5f}, Case{0.5f, true, 0.5f}}) {
    SCOPED_TRACE("time scale " + std::to_string(c.timeScale) + (c.unscaled ? ", unscaled" : ""));
    SceneWorld w;
    auto& o = w.object("o");
    tween::moveXTo(o.transform(), 1, 1.0f).setEase(Ease::Linear).setUnscaledTime(c.unscaled);
    w.runtime.time().setTimeScale(c.timeScale);
    w.step(0.25f);
    w.step(0.25f);
    EXPECT_NEAR(o.transform().position().x, c.expectedX, 1e-5f);
  }
}

TEST(Tween, StartedDuringAFrameFirstMovesOnTheNextFrame) {
  SceneWorld w;
  auto& o = w.object("o");
  auto& script = o.addBehaviour<Scripted>();
  eng::TweenHandle move;
  int zeroLengthDone = 0;
  script.onUpdate = [&](Scripted& self) {
    if (self.time().frameCount() != 3) return;
    move = tween::moveXTo(self.transform(), 1, 1.0f).setEase(Ease::Linear);
    tween::floatTo(
        self, [] { return 0.0f; }, [](float) {}, 1.0f, 0.0f)
        .onComplete([&] { ++zeroLengthDone; });
  };
  w.step(0.1f);
  w.step(0.1f);
  w.step(0.1f);  // frame 3: both made in update, before the animation pass
  EXPECT_TRUE(move.isActive());
  EXPECT_EQ(o.transform().position().x, 0.0f);
  EXPECT_EQ(zeroLengthDone, 0);
  w.step(0.1f);
  EXPECT_NEAR(o.transform().position().x, 0.1f, 1e-5f);
  EXPECT_EQ(zeroLengthDone, 1);
}

TEST(Tween, CompleteJumpsTheTargetsTweensToTheirEndsAndFiresEachCallbackOnce) {
  SceneWorld w;
  auto& a = w.object("a");
  auto& b = w.object("b");
  std::vector<std::string> fired;
  tween::moveXTo(a.transform(), 5, 1.0f).onComplete([&] { fired.push_back("a move"); });
  tween::scaleTo(a.transform(), 3.0f, 2.0f).setDelay(1.0f).onComplete([&] { fired.push_back("a scale"); });
  auto other = tween::moveXTo(b.transform(), 5, 1.0f).setEase(Ease::Linear).onComplete([&] { fired.push_back("b"); });
  w.step(0.2f);

  EXPECT_EQ(tween::complete(w.scene(), &a.transform()), 2);
  EXPECT_EQ(a.transform().position().x, 5.0f);
  EXPECT_EQ(a.transform().localScale(), glm::vec3(3.0f));  // through its delay too
  EXPECT_EQ(fired, (std::vector<std::string>{"a move", "a scale"}));
  EXPECT_FALSE(tween::isTweening(w.scene(), &a.transform()));
  EXPECT_TRUE(other.isActive());

  w.step(0.2f);
  EXPECT_EQ(tween::complete(w.scene(), &a.transform()), 0);
  EXPECT_NEAR(b.transform().position().x, 2.0f, 1e-5f);
  other.complete();
  other.complete();
  EXPECT_EQ(fired, (std::vector<std::string>{"a move", "a scale", "b"}));
}

TEST(Tween, CompleteReachesTweensMadeThisFrameButNotThoseItsCallbacksStart) {
  SceneWorld w;
  auto& a = w.object("a");
  int done = 0;
  // A ping-pong: each end starts the way back. Chasing the new ones would never stop.
  std::function<void(float)> bounce = [&](float to) {
    tween::moveXTo(a.transform(), to, 1.0f).setEase(Ease::Linear).onComplete([&, to] {
      ++done;
      bounce(5.0f - to);
    });
  };
  bounce(5.0f);
  EXPECT_EQ(tween::complete(w.scene(), &a.transform()), 1);
  EXPECT_EQ(a.transform().position().x, 5.0f);
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(tween::isTweening(w.scene(), &a.transform()));  // the way back, untouched
  w.step(0.25f);
  EXPECT_NEAR(a.transform().position().x, 3.75f, 1e-5f);
  tween::kill(w.scene(), &a.transform());
}

TEST(Tween, KillStopsWhereItIsWithoutCallbacks) {
  SceneWorld w;
  auto& a = w.object("a");
  int done = 0;
  auto move = tween::moveXTo(a.transform(), 4, 1.0f).setEase(Ease::Linear).onComplete([&] { ++done; });
  auto scale = tween::scaleTo(a.transform(), 2.0f, 1.0f).onComplete([&] { ++done; });
  w.step(0.5f);
  EXPECT_EQ(tween::kill(w.scene(), &a.transform()), 2);
  EXPECT_FALSE(move.isActive());
  EXPECT_FALSE(scale.isActive());
  w.step(1.0f);
  EXPECT_NEAR(a.transform().position().x, 2.0f, 1e-5f);
  EXPECT_EQ(done, 0);
  move.complete();  // a dead handle does nothing
  move.setEase(Ease::InBack).setDelay(1.0f).onComplete([&] { ++done; });
  EXPECT_EQ(done, 0);
  EXPECT_FALSE(eng::TweenHandle().isActive());
}

TEST(Tween, DyingTargetKillsItsTweensSilently) {
  struct Case {
    const char* name;
    // Starts a tween counting completions into `done`; returns a way to make its target go away.
    std::function<std::function<void()>(SceneWorld&, eng::TweenHandle&, int&)> start;
  };
  const std::vector<Case> cases = {
      {"transform's object destroyed",
       [](SceneWorld& w, eng::TweenHandle& h, int& done) {
         auto& o = w.object("o");
         h = tween::moveTo(o.transform(), {1, 1, 1}, 1.0f).onComplete([&done] { ++done; });
         return std::function<void()>([&w, &o] { w.scene().destroy(o); });
       }},
      {"image under a destroyed parent",
       [](SceneWorld& w, eng::TweenHandle& h, int& done) {
         auto& panel = w.object("panel");
         auto& image = w.object("bar", &panel).addBehaviour<eng::ui::Image>();
         h = tween::fillTo(image, 0.0f, 1.0f).onComplete([&done] { ++done; });
         return std::function<void()>([&w, &panel] { w.scene().destroy(panel); });
       }},
      {"material's owner destroyed",
       [](SceneWorld& w, eng::TweenHandle& h, int& done) {
         auto& o = w.object("o");
         auto m = std::make_shared<eng::Material>();
         h = tween::materialFloat(m, "_Glow", 1.0f, 1.0f, o).onComplete([&done] { ++done; });
         return std::function<void()>([&w, &o] { w.scene().destroy(o); });
       }},
      {"material released",
       [](SceneWorld& w, eng::TweenHandle& h, int& done) {
         auto& o = w.object("o");
         auto m = std::make_shared<eng::Material>();
         h = tween::materialFloat(m, "_Glow", 1.0f, 1.0f, o).onComplete([&done] { ++done; });
         return std::function<void()>([m]() mutable { m.reset(); });
       }},
      {"behaviour's object destroyed at once",
       [](SceneWorld& w, eng::TweenHandle& h, int& done) {
         auto& o = w.object("o");
         auto& b = o.addBehaviour<Scripted>();
         h = tween::floatTo(
                 b, [&b] { return b.value; }, [&b](float v) { b.value = v; }, 1.0f, 1.0f)
                 .onComplete([&done] { ++done; });
         return std::function<void()>([&w, &o] { w.scene().destroyImmediate(o); });
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneWorld w;
    eng::TweenHandle handle;
    int done = 0;
    auto goAway = c.start(w, handle, done);
    w.step(0.25f);
    goAway();
    w.step(0.25f);
    EXPECT_FALSE(handle.isActive());
    for (int i = 0; i < 8; ++i) w.step(0.25f);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(eng::TweenManager::in(w.scene()).activeCount(), 0u);
  }
}

TEST(Tween, CallbackCanChainANewTweenWhichWaitsForTheNextFrame) {
  SceneWorld w;
  auto& o = w.object("o");
  int backs = 0;
  tween::moveXTo(o.transform(), 1, 0.5f).setEase(Ease::Linear).onComplete([&] {
    tween::moveXTo(o.transform(), 0, 0.5f).setEase(Ease::Linear).onComplete([&] { ++backs; });
  });
  w.step(0.25f);
  w.step(0.25f);
  EXPECT_EQ(o.transform().position().x, 1.0f);
  EXPECT_TRUE(tween::isTweening(w.scene(), &o.transform()));
  w.step(0.25f);
  EXPECT_NEAR(o.transform().position().x, 0.5f, 1e-5f);
  w.step(0.25f);
  EXPECT_EQ(o.transform().position().x, 0.0f);
  EXPECT_EQ(backs, 1);
}

TEST(Tween, CallbacksMayKillCompleteAndDestroyDuringThePass) {
  SceneWorld w;
  auto& a = w.object("a");
  auto& b = w.object("b");
  auto& c = w.object("c");
  std::vector<std::string> fired;
  eng::TweenHandle first, second, third;
  // All three end in the same pass; the first one's callback reaches the others mid-pass.
  first = tween::moveXTo(a.transform(), 1, 0.1f).onComplete([&] {
    fired.push_back("first");
    first.kill();                                // itself: already done
    tween::complete(w.scene(), &a.transform());  // its own target again: nothing left to fire
    second.kill();                               // later in the list, would have completed this pass
    w.scene().destroyImmediate(c);               // the third one's target goes mid-pass
  });
  second = tween::moveXTo(b.transform(), 1, 0.1f).onComplete([&] { fired.push_back("second"); });
  third = tween::moveXTo(c.transform(), 1, 0.1f).onComplete([&] { fired.push_back("third"); });
  w.step(0.2f);
  w.step(0.2f);
  EXPECT_EQ(fired, std::vector<std::string>{"first"});
  EXPECT_FALSE(second.isActive());
  EXPECT_FALSE(third.isActive());
  EXPECT_EQ(eng::TweenManager::in(w.scene()).activeCount(), 0u);
}

TEST(Tween, BadInputIsLoggedAndHarmless) {
  SceneWorld w;
  testsupport::CapturedLog log(spdlog::level::warn);
  auto& o = w.object("o");
  int done = 0;
  tween::moveXTo(o.transform(), 3, -1.0f).onComplete([&] { ++done; });
  EXPECT_TRUE(log.saw("duration"));
  w.step(0.0f);
  EXPECT_EQ(o.transform().position().x, 3.0f);
  EXPECT_EQ(done, 1);

  EXPECT_FALSE(tween::materialFloat(nullptr, "_Glow", 1.0f, 1.0f, o).isActive());
  EXPECT_TRUE(log.saw("no material"));

  auto m = std::make_shared<eng::Material>("plain");
  tween::materialFloat(m, "_Missing", 2.0f, 1.0f, o).setEase(Ease::Linear);
  w.step(0.5f);
  EXPECT_TRUE(log.saw("has no float '_Missing'"));
  EXPECT_NEAR(m->getFloat("_Missing"), 1.0f, 1e-5f);  // from 0

  auto& image = o.addBehaviour<eng::ui::Image>();
  tween::fillTo(image, 0.0f, 0.0f);
  tween::fillTo(image, 7.0f, 1.0f).setEase(Ease::Linear);  // past full: clamped to 1
  w.step(0.5f);
  EXPECT_NEAR(image.fillAmount(), 0.5f, 1e-5f);
  w.step(0.5f);
  EXPECT_EQ(image.fillAmount(), 1.0f);
}

}  // namespace
