// Task scheduler: deferred runs on a host behaviour, counted in scaled time, dropped with their host.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/services/TaskService.h"
#include "support/CapturedLog.h"

namespace {

using Tarnwick::Services::TaskService;
using Journal = std::vector<std::string>;

// Checks when and in what order deferred tasks run, by stepping real engine frames of a fixed
// length instead of waiting on a clock. SetUp loads a scene with two hosts and uses up frame 1;
// the tests then hand tasks to the service, step frames by hand and compare the shared journal,
// where a task leaves its label when it runs, with the expected list. Failures and refused
// requests are read from the captured log instead.
struct Host : eng::Behaviour {};

class TaskServiceTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.25f;  // exact in binary, so delays land on known frames

  void SetUp() override {
    runtime_.registerScene(0, "tasks", [this](eng::Scene& s) {
      hostA_ = &s.createObject("a").addBehaviour<Host>();
      hostB_ = &s.createObject("b").addBehaviour<Host>();
    });
    runtime_.loadScene(0);
    frame();  // the hosts have started; requests below are made between frames, as from a view's step
  }

  void frame() { runtime_.step(kFrame); }
  // The task holds the fixture's pointer and its own copy of the text, so it may outlive the
  // argument but not the fixture. A second run would add a second entry, which is how the tests
  // tell once from twice.
  TaskService::Task note(const std::string& what) {
    return [this, what] { journal_.push_back(what); };
  }

  eng::Runtime runtime_;
  Host* hostA_ = nullptr;
  Host* hostB_ = nullptr;
  TaskService tasks_;
  Journal journal_;
  testsupport::CapturedLog log_;
};

TEST_F(TaskServiceTest, ZeroDelayRunsOnLaterFrameNeverInsideAdd) {
  tasks_.Add(hostA_, 0.0f, note("now?"));
  EXPECT_TRUE(journal_.empty());
  frame();
  EXPECT_EQ(journal_, (Journal{"now?"}));
  // One more frame shows the task is gone after its run; a repeat would make the size 2.
  frame();
  EXPECT_EQ(journal_.size(), 1u);
}

TEST_F(TaskServiceTest, ZeroDelayAskedFromInsideAFrameWaitsForTheNextOne) {
  struct Asker : eng::Behaviour {
    TaskService* tasks;
    Journal* journal;
    void update() override {
      // SetUp used frame 1 and the asker starts in frame 2, so this asks exactly once, in the
      // second frame the test steps.
      if (time().frameCount() != 3) return;
      tasks->Add(this, 0.0f, [j = journal] { j->push_back("task"); });
      journal->push_back("asked");
    }
  };
  auto& asker = runtime_.activeScene()->createObject("asker").addBehaviour<Asker>();
  asker.tasks = &tasks_;
  asker.journal = &journal_;
  frame();  // 2: asker starts
  frame();  // 3: asks; the routine pass of the same frame must not run it
  EXPECT_EQ(journal_, (Journal{"asked"}));
  frame();
  EXPECT_EQ(journal_, (Journal{"asked", "task"}));
}

TEST_F(TaskServiceTest, RunsAfterItsDelayInOrderOfTheirEnds) {
  tasks_.Add(hostA_, 1.0f, note("1s"));
  tasks_.Add(hostB_, 0.5f, note("0.5s"));
  frame();  // 0.25
  EXPECT_TRUE(journal_.empty());
  frame();  // 0.5
  EXPECT_EQ(journal_, (Journal{"0.5s"}));
  frame();  // 0.75
  EXPECT_EQ(journal_.size(), 1u);
  frame();  // 1.0
  EXPECT_EQ(journal_, (Journal{"0.5s", "1s"}));
}

TEST_F(TaskServiceTest, TwoRequestsWithTheSameDelayBothRunOnceEach) {
  tasks_.Add(hostA_, 0.5f, note("first"));
  tasks_.Add(hostA_, 0.5f, note("second"));
  // Eight frames are 2 s, four times the delay, so a repeat would have time to show.
  for (int i = 0; i < 8; ++i) frame();
  EXPECT_EQ(journal_, (Journal{"first", "second"}));
}

TEST_F(TaskServiceTest, TimeScaleZeroHoldsAPendingTaskAndHalfDoublesIt) {
  runtime_.time().setTimeScale(0.0f);
  tasks_.Add(hostA_, 0.5f, note("held"));
  for (int i = 0; i < 20; ++i) frame();
  EXPECT_TRUE(journal_.empty());
  // A frame now counts 0.25 x 0.5 = 0.125 s, so the delay takes four frames instead of two: 0.375
  // after three, 0.5 after the fourth.
  runtime_.time().setTimeScale(0.5f);
  for (int i = 0; i < 3; ++i) frame();  // 3 x 0.125 scaled
  EXPECT_TRUE(journal_.empty());
  frame();  // 0.5 scaled seconds reached
  EXPECT_EQ(journal_, (Journal{"held"}));
}

TEST_F(TaskServiceTest, DestroyedHostDropsItsTasksWhileOtherHostsTasksRun) {
  tasks_.Add(hostA_, 0.5f, note("on a"));
  tasks_.Add(hostB_, 0.5f, note("on b"));
  runtime_.activeScene()->destroy(hostA_->object());
  for (int i = 0; i < 8; ++i) frame();
  EXPECT_EQ(journal_, (Journal{"on b"}));
}

TEST_F(TaskServiceTest, DeactivatedHostDropsItsTaskForGood) {
  tasks_.Add(hostA_, 0.5f, note("on a"));
  // Off for a single frame, then on for 2 s: a task that was merely paused would still run and
  // fill the journal.
  hostA_->object().setActive(false);
  frame();
  hostA_->object().setActive(true);
  for (int i = 0; i < 8; ++i) frame();
  EXPECT_TRUE(journal_.empty());
}

TEST_F(TaskServiceTest, CurrentBehaviourIsTheHostOfTheLatestRequest) {
  tasks_.Add(hostA_, 0.5f, note("a"));
  EXPECT_EQ(tasks_.CurrentBehaviour(), hostA_);
  tasks_.Add(hostB_, 0.5f, note("b"));
  EXPECT_EQ(tasks_.CurrentBehaviour(), hostB_);
  runtime_.activeScene()->destroy(hostA_->object());
  frame();
  EXPECT_EQ(tasks_.CurrentBehaviour(), hostB_);  // an earlier host's end does not matter
  runtime_.activeScene()->destroy(hostB_->object());
  frame();
  EXPECT_EQ(tasks_.CurrentBehaviour(), nullptr);  // reads as gone, never as a dangling host
}

TEST_F(TaskServiceTest, TaskThatThrowsEndsOnlyItself) {
  // The throwing task goes first on the same host, so "after" in the same frame shows the
  // exception was held to one task and did not leave frame().
  tasks_.Add(hostA_, 0.0f, [] { throw std::runtime_error("task failed"); });
  tasks_.Add(hostA_, 0.0f, note("after"));
  frame();
  EXPECT_EQ(journal_, (Journal{"after"}));
  EXPECT_NE(log_.text().find("task failed"), std::string::npos);
}

TEST_F(TaskServiceTest, MissingHostIsLoggedAndNothingRuns) {
  tasks_.Add(nullptr, 0.0f, note("orphan"));
  hostA_->object().setActive(false);
  tasks_.Add(hostA_, 0.0f, note("inactive host"));
  for (int i = 0; i < 4; ++i) frame();
  EXPECT_TRUE(journal_.empty());
  EXPECT_NE(log_.text().find("no host behaviour"), std::string::npos) << log_.text();
  EXPECT_NE(log_.text().find("inactive"), std::string::npos) << log_.text();
}

}  // namespace
