// A result that arrives later, as the back-end calls return it: continuations run on whichever thread
// completes the task (at once when it is already complete). Shared, so a caller can keep it or drop it.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace sdk {

template <typename T>
class Task {
 public:
  using Continuation = std::function<void(const T&)>;

  Task() : state_(std::make_shared<State>()) {}
  static Task completed(T value) {
    Task task;
    task.complete(std::move(value));
    return task;
  }

  // The first completion wins; later ones are ignored.
  void complete(T value) const {
    std::vector<Continuation> ready;
    {
      std::lock_guard lock(state_->mutex);
      if (state_->result) return;
      state_->result = std::move(value);
      ready.swap(state_->continuations);
    }
    for (auto& next : ready) next(*state_->result);
  }
  void continueWith(Continuation next) const {
    {
      std::lock_guard lock(state_->mutex);
      if (!state_->result) {
        state_->continuations.push_back(std::move(next));
        return;
      }
    }
    next(*state_->result);
  }
  bool isCompleted() const {
    std::lock_guard lock(state_->mutex);
    return state_->result.has_value();
  }

 private:
  struct State {
    std::mutex mutex;
    std::optional<T> result;
    std::vector<Continuation> continuations;
  };
  std::shared_ptr<State> state_;
};

struct Done {};

// Completes once every task of `tasks` has completed, whatever their results.
template <typename T>
Task<Done> whenAll(const std::vector<Task<T>>& tasks) {
  Task<Done> all;
  if (tasks.empty()) {
    all.complete(Done{});
    return all;
  }
  auto left = std::make_shared<std::pair<std::mutex, std::size_t>>();
  left->second = tasks.size();
  for (const auto& task : tasks)
    task.continueWith([all, left](const T&) {
      bool last = false;
      {
        std::lock_guard lock(left->first);
        last = --left->second == 0;
      }
      if (last) all.complete(Done{});
    });
  return all;
}

}  // namespace sdk
