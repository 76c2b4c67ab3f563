// Tasks and the main-thread queue: continuations run once, on the completing thread or at once when
// added late; the queue runs posted jobs in order, on the draining thread only.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "sdk/core/MainThreadQueue.h"
#include "sdk/core/Task.h"

namespace sdk {
namespace {

TEST(Task, ContinuationsRunOnceWhetherAddedBeforeOrAfterCompletion) {
  Task<int> task;
  std::vector<int> seen;
  task.continueWith([&](const int& v) { seen.push_back(v); });
  task.complete(4);
  task.complete(5);  // ignored
  task.continueWith([&](const int& v) { seen.push_back(v * 10); });
  EXPECT_EQ(seen, (std::vector<int>{4, 40}));
}

TEST(Task, WhenAllWaitsForEveryTask) {
  Task<int> a, b;
  bool done = false;
  whenAll(std::vector{a, b}).continueWith([&](const Done&) { done = true; });
  a.complete(1);
  EXPECT_FALSE(done);
  b.complete(2);
  EXPECT_TRUE(done);
}

TEST(MainThreadQueue, JobsPostedFromAnotherThreadRunOnTheDrainingThreadInOrder) {
  MainThreadQueue queue;
  std::vector<int> order;
  std::thread::id ranOn;
  std::thread worker([&] {
    for (int i = 0; i < 3; ++i)
      queue.post([&, i] {
        order.push_back(i);
        ranOn = std::this_thread::get_id();
      });
  });
  worker.join();
  EXPECT_TRUE(order.empty());
  EXPECT_EQ(queue.drain(), 3u);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(MainThreadQueue, AJobPostedWhileDrainingWaitsForTheNextDrain) {
  MainThreadQueue queue;
  int runs = 0;
  queue.post([&] {
    ++runs;
    queue.post([&] { ++runs; });
  });
  queue.drain();
  EXPECT_EQ(runs, 1);
  queue.drain();
  EXPECT_EQ(runs, 2);
}

}  // namespace
}  // namespace sdk
