// Hands work from worker threads to the main thread: any thread posts, the main thread drains once per
// frame. Completions of network work reach game state only through here.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace sdk {

class MainThreadQueue {
 public:
  using Job = std::function<void()>;

  // Any thread.
  void post(Job job);
  // Main thread: runs what was posted before the call, in order. Jobs posted while draining wait for
  // the next drain, so one drain never runs away. Returns how many ran.
  std::size_t drain();
  std::size_t pending() const;

 private:
  mutable std::mutex mutex_;
  std::vector<Job> jobs_;
};

}  // namespace sdk
