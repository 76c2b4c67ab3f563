// One background thread that runs jobs in the order given, so slow network calls never hold a frame.
// Destruction raises the cancel flag (long jobs poll it), finishes the running job and drops the rest.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace sdk {

class Worker {
 public:
  using Job = std::function<void(const std::atomic<bool>& cancelled)>;

  Worker() = default;
  ~Worker();
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  // The thread starts with the first job.
  void run(Job job);
  // Blocks until every job given so far has finished (tests and orderly shutdown).
  void waitIdle();

 private:
  void loop();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<Job> jobs_;
  bool busy_ = false;
  bool stopping_ = false;
  std::atomic<bool> cancelled_{false};
  std::thread thread_;
};

}  // namespace sdk
