/*
 * Turns the current time and the process id into one 64-bit number.
 */
#include "app/common/ClockSeed.h"

#include <unistd.h>

#include <chrono>

namespace app {

namespace {
// SplitMix64's finaliser: close inputs give unrelated outputs.
std::uint64_t Mix(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}
}  // namespace

std::uint64_t ClockSeed() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const auto nanoseconds =
      static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
  // Mix is one-to-one, so two processes that read the same nanosecond still get different seeds.
  return Mix(nanoseconds ^ Mix(static_cast<std::uint64_t>(getpid())));
}

}  // namespace app
