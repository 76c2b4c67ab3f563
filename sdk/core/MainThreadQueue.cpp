/*
 * Collects jobs under a lock and runs them outside it, in batches.
 */
#include "sdk/core/MainThreadQueue.h"

#include <utility>

namespace sdk {

void MainThreadQueue::post(Job job) {
  std::lock_guard lock(mutex_);
  jobs_.push_back(std::move(job));
}

std::size_t MainThreadQueue::drain() {
  std::vector<Job> jobs;
  {
    std::lock_guard lock(mutex_);
    // Taking the whole list first lets a job call post() without deadlocking.
    jobs.swap(jobs_);
  }
  for (auto& job : jobs)
    if (job) job();
  return jobs.size();
}

std::size_t MainThreadQueue::pending() const {
  std::lock_guard lock(mutex_);
  return jobs_.size();
}

}  // namespace sdk
