/*
 * Hands jobs from run() to loop() through a queue guarded by mutex_; wake_ signals new work or
 * stopping, idle_ signals that nothing is queued or running.
 */
#include "sdk/core/Worker.h"

#include <utility>

namespace sdk {

Worker::~Worker() {
  {
    // Released before the join, since loop() needs the mutex to finish its job and see stopping_.
    std::lock_guard lock(mutex_);
    stopping_ = true;
    jobs_.clear();
  }
  cancelled_ = true;
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void Worker::run(Job job) {
  std::lock_guard lock(mutex_);
  if (stopping_) return;
  jobs_.push_back(std::move(job));
  if (!thread_.joinable()) thread_ = std::thread([this] { loop(); });
  wake_.notify_one();
}

void Worker::waitIdle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void Worker::loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (stopping_) break;
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    busy_ = true;
    // Unlocked while the job runs, so run() can add jobs meanwhile, even from the job itself.
    lock.unlock();
    job(cancelled_);
    lock.lock();
    busy_ = false;
    if (jobs_.empty()) idle_.notify_all();
  }
  busy_ = false;
  idle_.notify_all();
}

}  // namespace sdk
