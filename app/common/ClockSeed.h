// A seed for a player's window, so each launch lays out its own fruits, obstacles and spins; the log
// names it, so a run seen once can be played again with --seed.
#pragma once

#include <cstdint>

namespace app {

// The wall clock's nanoseconds and the process id, mixed so that launches a moment apart differ in
// every bit.
std::uint64_t ClockSeed();

}  // namespace app
