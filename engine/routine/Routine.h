// Resumable routines: C++20 coroutines that a behaviour hosts and the scene
// resumes once per frame. Inside one, `co_await` a wait:
//   co_await eng::WaitForSeconds{0.5f};       // scaled game time
//   co_await eng::WaitUntil{[&] { return done; }};
//   co_await eng::NextFrame{};
//   co_await otherRoutine();                  // runs it to the end first
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/routine/CoroutineShim.h"

namespace eng {

class Routine;

namespace detail {

enum class WaitKind : std::uint8_t { None, Seconds, Until, NextFrame, Child };

struct RoutinePromise;
using RoutineHandle = co::coroutine_handle<RoutinePromise>;

struct RoutinePromise {
  RoutinePromise() noexcept {}  // user-declared: keeps g++ from aggregate-initialising from the arguments
  ~RoutinePromise();

  Routine get_return_object() noexcept;
  co::suspend_always initial_suspend() noexcept { return {}; }
  co::suspend_always final_suspend() noexcept { return {}; }
  void return_void() noexcept {}
  void unhandled_exception() noexcept;

  WaitKind wait = WaitKind::None;
  double seconds = 0.0;         // to wait, for WaitKind::Seconds
  double elapsed = 0.0;         // counted so far
  std::uint64_t waitFrame = 0;  // the frame that began the wait; waits only end on later frames
  std::function<bool()> until;
  RoutineHandle child;  // owned; the routine this one is awaiting
  // What ended the routine, when an exception did; the runner hands it on and clears it.
  std::exception_ptr error;
};

}  // namespace detail

// An owning handle to a routine that has not been started yet (or is running
// inside a scene's runner). Move-only.
class Routine {
 public:
  using promise_type = detail::RoutinePromise;

  Routine() = default;
  explicit Routine(detail::RoutineHandle handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  detail::RoutineHandle release() { return std::exchange(handle_, {}); }

  // Awaiting a routine runs it as a child: the parent resumes when the child ends.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  void await_suspend(detail::RoutineHandle parent) noexcept {
    parent.promise().wait = detail::WaitKind::Child;
    parent.promise().child = release();
  }
  void await_resume() const noexcept {}

 private:
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  detail::RoutineHandle handle_;
};

// The frame the current wait began on; set by the runner before each resume.
namespace detail {
std::uint64_t& currentFrame();
}

struct WaitForSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(detail::RoutineHandle h) const noexcept {
    auto& p = h.promise();
    p.wait = detail::WaitKind::Seconds;
    p.seconds = seconds;
    p.elapsed = 0.0;
    p.waitFrame = detail::currentFrame();
  }
  void await_resume() const noexcept {}
};

struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(detail::RoutineHandle h) noexcept {
    auto& p = h.promise();
    p.wait = detail::WaitKind::Until;
    p.until = std::move(condition);
    p.waitFrame = detail::currentFrame();
  }
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(detail::RoutineHandle h) const noexcept {
    h.promise().wait = detail::WaitKind::NextFrame;
    h.promise().waitFrame = detail::currentFrame();
  }
  void await_resume() const noexcept {}
};

}  // namespace eng
