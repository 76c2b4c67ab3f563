#include "engine/routine/Routine.h"

namespace eng::detail {

std::uint64_t& currentFrame() {
  static std::uint64_t frame = 0;
  return frame;
}

RoutinePromise::~RoutinePromise() {
  if (child) child.destroy();
}

Routine RoutinePromise::get_return_object() noexcept { return Routine(RoutineHandle::from_promise(*this)); }

// An error ends only the routine that raised it; the runner reports it the moment the routine stops.
void RoutinePromise::unhandled_exception() noexcept { error = std::current_exception(); }

}  // namespace eng::detail
