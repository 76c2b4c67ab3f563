#include "engine/routine/Routine.h"

#include <exception>

#include "engine/core/Log.h"

namespace eng::detail {

std::uint64_t& currentFrame() {
  static std::uint64_t frame = 0;
  return frame;
}

RoutinePromise::~RoutinePromise() {
  if (child) child.destroy();
}

Routine RoutinePromise::get_return_object() noexcept { return Routine(RoutineHandle::from_promise(*this)); }

void RoutinePromise::unhandled_exception() noexcept {
  // An error ends only the routine that raised it; the game goes on.
  try {
    throw;
  } catch (const std::exception& e) {
    log::error("routine ended by an error: {}", e.what());
  } catch (...) {
    log::error("routine ended by an unknown error");
  }
}

}  // namespace eng::detail
