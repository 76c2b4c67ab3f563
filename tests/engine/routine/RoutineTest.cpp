// Routines: waits on scaled time, conditions and frames; nesting; ownership by the host; errors.
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "support/CapturedLog.h"
#include "support/SceneWorld.h"

namespace {

struct Host : eng::Behaviour {};

struct RoutineFixture : ::testing::Test {
  void frames(int n, float dt = 0.1f) { world.step(dt, n); }

  // Before the world, which fills them as its scene loads.
  Host* host = nullptr;
  // If these two stood after the world, their null initialisers would run after the scene callback
  // and wipe out the pointers it had stored.
  Host* other = nullptr;
  testsupport::SceneWorld world{0.1f, [this](eng::Scene& s) {
                                  host = &s.createObject("host").addBehaviour<Host>();
                                  other = &s.createObject("other").addBehaviour<Host>();
                                }};
};

// The seconds are copied into the coroutine, but hits stays a reference, so the counter must live
// as long as the routine can still resume.
eng::Routine afterSeconds(float s, int& hits) {
  co_await eng::WaitForSeconds{s};
  ++hits;
}

TEST_F(RoutineFixture, RunsToItsFirstWaitWhenStarted) {
  int before = 0, after = 0;
  // The captures live in the lambda object and not in the coroutine, so the lambda needs a name
  // and must outlive the routine. Calling a temporary lambda would leave the resumed body with
  // dangling captures.
  auto r = [&]() -> eng::Routine {
    ++before;
    co_await eng::NextFrame{};
    ++after;
  };
  host->startRoutine(r());
  EXPECT_EQ(before, 1);
  EXPECT_EQ(after, 0);
  frames(1);
  EXPECT_EQ(after, 1);
}

TEST_F(RoutineFixture, WaitForSecondsFollowsTheTimeScale) {
  struct Case {
    float scale;
    int framesBefore;  // frames of 0.1 s real time that must not finish a 1 s wait
  };
  // Nine frames at full speed make 0.9 s and nineteen at half speed 0.95 s, both short of 1 s. The
  // two frames that follow reach 1.1 s and 1.05 s, which leaves room for rounding in the sum of
  // 0.1 steps.
  for (Case c : {Case{1.0f, 9}, Case{0.5f, 19}}) {
    int hits = 0;
    world.runtime.time().setTimeScale(c.scale);
    host->startRoutine(afterSeconds(1.0f, hits));
    frames(c.framesBefore);
    EXPECT_EQ(hits, 0) << "scale " << c.scale;
    frames(2);
    EXPECT_EQ(hits, 1) << "scale " << c.scale;
  }
}

TEST_F(RoutineFixture, TimeScaleZeroHoldsAWaitUntilTimeMovesAgain) {
  int hits = 0;
  world.runtime.time().setTimeScale(0.0f);
  host->startRoutine(afterSeconds(0.25f, hits));
  // Ten seconds of real time add nothing to scaled time. The three frames after the scale returns
  // add 0.3 s, enough for the 0.25 s wait.
  frames(100);
  EXPECT_EQ(hits, 0);
  world.runtime.time().setTimeScale(1.0f);
  frames(3);
  EXPECT_EQ(hits, 1);
}

TEST_F(RoutineFixture, ZeroSecondWaitEndsOnALaterFrameNotAtOnce) {
  int hits = 0;
  host->startRoutine(afterSeconds(0.0f, hits));
  EXPECT_EQ(hits, 0);
  frames(1);
  EXPECT_EQ(hits, 1);
}

TEST_F(RoutineFixture, WaitUntilIsTestedOncePerFrame) {
  int tests = 0;
  bool open = false;
  bool passed = false;
  auto r = [&]() -> eng::Routine {
    co_await eng::WaitUntil{[&] {
      ++tests;
      return open;
    }};
    passed = true;
  };
  host->startRoutine(r());
  frames(3);
  // Three frames give three tests, so starting the routine adds none of its own.
  EXPECT_EQ(tests, 3);
  open = true;
  frames(1);
  EXPECT_TRUE(passed);
}

TEST_F(RoutineFixture, NestedRoutineRunsToItsEndBeforeTheParentGoesOn) {
  std::vector<int> order;
  auto child = [&]() -> eng::Routine {
    order.push_back(1);
    // One frame of 0.1 s is too short and the second reaches 0.2 s. The parent goes on in the
    // frame in which the child ends, so 2 and 3 arrive together.
    co_await eng::WaitForSeconds{0.15f};
    order.push_back(2);
  };
  auto parent = [&]() -> eng::Routine {
    order.push_back(0);
    co_await child();
    order.push_back(3);
  };
  host->startRoutine(parent());
  EXPECT_EQ(order, (std::vector<int>{0, 1}));
  frames(1);
  EXPECT_EQ(order, (std::vector<int>{0, 1}));
  frames(1);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(RoutineFixture, DeactivatingOrDestroyingTheHostDropsItsRoutinesOnly) {
  int hostHits = 0, otherHits = 0;
  host->startRoutine(afterSeconds(0.2f, hostHits));
  other->startRoutine(afterSeconds(0.2f, otherHits));
  // Switched off and on with no frame between: the routine is dropped at once, not paused. A
  // paused one would fire within the 0.5 s that follow.
  host->object().setActive(false);
  host->object().setActive(true);
  frames(5);
  EXPECT_EQ(hostHits, 0);
  EXPECT_EQ(otherHits, 1);

  host->startRoutine(afterSeconds(0.2f, hostHits));
  world.runtime.activeScene()->destroy(host->object());
  frames(5);
  EXPECT_EQ(hostHits, 0);
  EXPECT_EQ(world.runtime.activeScene()->routines().pendingCount(), 0u);
}

TEST_F(RoutineFixture, RoutineMayDeactivateItsOwnHost) {
  bool resumedAfter = false;
  auto r = [&]() -> eng::Routine {
    co_await eng::NextFrame{};
    // The routine is running while its host drops it, and a coroutine may only be destroyed while
    // suspended. It must therefore reach its next wait before it can go.
    host->object().setActive(false);
    co_await eng::NextFrame{};
    resumedAfter = true;
  };
  host->startRoutine(r());
  frames(3);
  EXPECT_FALSE(resumedAfter);
  EXPECT_EQ(world.runtime.activeScene()->routines().pendingCount(), 0u);
}

TEST_F(RoutineFixture, StartingRoutineOnInactiveHostDoesNothing) {
  int hits = 0;
  host->object().setActive(false);
  // Zero is the result when nothing is left waiting, as it also is for a routine that ends before
  // its first wait.
  EXPECT_EQ(host->startRoutine(afterSeconds(0.0f, hits)), 0u);
  frames(2);
  EXPECT_EQ(hits, 0);
}

TEST_F(RoutineFixture, AnErrorEndsOnlyTheRoutineThatRaisedItAndIsLoggedAtOnce) {
  testsupport::CapturedLog log;
  std::vector<std::string> order;
  // With 0 frames it throws without ever suspending, inside startRoutine; with 1 it throws when a
  // later frame resumes it.
  auto failing = [&](int frames) -> eng::Routine {
    for (int i = 0; i < frames; ++i) co_await eng::NextFrame{};
    order.push_back("throw");
    throw std::runtime_error("the blade slipped");
  };
  auto parent = [&]() -> eng::Routine {
    co_await failing(1);
    // Copies the log at the moment the parent resumes, which proves that the error was already
    // written. The cut drops whatever the logger puts before the message.
    order.push_back("parent goes on: " + log.text().substr(log.text().find("routine ended")));
  };
  auto strange = [&]() -> eng::Routine {
    co_await eng::NextFrame{};
    // Not a std::exception, so there is no message to report.
    throw 7;
  };
  int otherHits = 0;

  EXPECT_EQ(host->startRoutine(failing(0)), 0u) << "ended before its first wait";
  EXPECT_TRUE(log.saw("routine ended by an error: the blade slipped")) << log.text();
  // Cleared so that the message the parent finds comes from the nested failure and not from the
  // one above.
  log.clear();
  host->startRoutine(parent());
  host->startRoutine(strange());
  other->startRoutine(afterSeconds(0.3f, otherHits));
  frames(1);
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order[2], "parent goes on: routine ended by an error: the blade slipped\n")
      << "reported before the parent resumes";
  EXPECT_TRUE(log.saw("routine ended by an unknown error")) << log.text();
  frames(3);
  EXPECT_EQ(otherHits, 1);
  EXPECT_EQ(world.runtime.activeScene()->routines().pendingCount(), 0u);
}

TEST_F(RoutineFixture, DelayedCallByNameFiresOnceAndIsCancelledWithItsHost) {
  struct Caller : eng::Behaviour {
    int calls = 0;
    void awake() override {
      registerInvokable("Ping", [this] { ++calls; });
    }
  };
  auto& scene = *world.runtime.activeScene();
  auto& a = scene.createObject("a").addBehaviour<Caller>();
  auto& b = scene.createObject("b").addBehaviour<Caller>();
  // Due after 0.25 s: two frames reach only 0.2 s, and b is destroyed before the third. Its call
  // must be dropped with it, as the callback holds a pointer to b.
  a.invoke("Ping", 0.25f);
  b.invoke("Ping", 0.25f);
  EXPECT_TRUE(a.isInvoking("Ping"));
  frames(2);
  EXPECT_EQ(a.calls, 0);
  scene.destroy(b.object());
  frames(2);
  EXPECT_EQ(a.calls, 1);
  EXPECT_FALSE(a.isInvoking("Ping"));
  // Another 0.5 s, twice the delay, would show a call that repeats.
  frames(5);
  EXPECT_EQ(a.calls, 1);
}

}  // namespace
