// Keeps the routines of one scene and resumes each once per frame. A routine
// belongs to its host and is dropped when the host is deactivated or destroyed;
// a routine being resumed when that happens is freed right after. A routine
// that ends by an exception is reported to the runner's owner; the others go on.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <vector>

#include "engine/routine/Routine.h"

namespace eng {

class RoutineHost;

// Identifies a started routine so it can be stopped; 0 is "none".
using RoutineId = std::uint64_t;

// Hears the exception that ended a routine, as soon as the routine has stopped.
using RoutineFailure = std::function<void(std::exception_ptr error)>;

class RoutineRunner {
 public:
  explicit RoutineRunner(RoutineFailure onFailure) : onFailure_(std::move(onFailure)) {}
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;
  ~RoutineRunner();

  // Runs the routine up to its first wait at once, then keeps it if it is not finished.
  RoutineId start(RoutineHost* host, Routine routine, std::uint64_t frame);
  void stop(RoutineId id);
  void stopAll(const RoutineHost* host);

  // One pass: every routine whose wait is over is resumed, once. Routines
  // started during the pass wait for the next one.
  void resume(std::uint64_t frame, float scaledDelta);

  std::size_t pendingCount() const;

 private:
  struct Entry {
    RoutineHost* host = nullptr;
    detail::RoutineHandle root;
    RoutineId id = 0;
    bool dead = false;
  };

  // Resumes `h` until it waits on something or ends; returns true if it ended.
  bool runUntilWait(detail::RoutineHandle h);
  // Advances one routine; returns true when it has finished. Takes the root by
  // value: the routine may start others, which can move the entries around.
  bool step(detail::RoutineHandle root, std::uint64_t frame, float scaledDelta);
  void kill(Entry& entry);
  void compact();

  RoutineFailure onFailure_;
  std::vector<Entry> entries_;
  RoutineId nextId_ = 1;
  int passDepth_ = 0;  // > 0 while some routine of this runner is executing
  bool needsCompact_ = false;
};

}  // namespace eng
