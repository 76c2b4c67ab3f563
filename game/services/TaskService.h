// Runs an action once, after a delay in scaled seconds, as a routine hosted by a behaviour the caller
// names; the run belongs to that host and is dropped if the host is destroyed or deactivated first.
#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace Tarnwick::Services {

// Holds no list of pending tasks: the host's routines are the list. A delay of 0 still runs the task on
// a later frame, never inside Add. The time scale governs the wait (0 holds it, 0.5 doubles it).
// Main thread only.
class TaskService {
 public:
  using Task = std::function<void()>;

  // Remembers `behaviour` as the latest host and starts the delayed run on it. A null or inactive host
  // cannot run routines: the request is dropped with a log message.
  void Add(eng::Behaviour* behaviour, float delay, Task task);

  // The routine Add starts: waits `delay` scaled seconds, then runs `task` once. An error raised by the
  // task ends only this routine.
  static eng::Routine DoTask(Task task, float delay);

  // The host of the latest request; null if that host has been destroyed since.
  eng::Behaviour* CurrentBehaviour() const { return _behaviour.get(); }

 private:
  eng::Ref<eng::Behaviour> _behaviour;
};

}  // namespace Tarnwick::Services
