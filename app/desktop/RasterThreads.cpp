#include "app/desktop/RasterThreads.h"

#include <algorithm>
#include <cstdlib>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

namespace app {

namespace {

// The CPUs this process may run on: its affinity (taskset, a cpuset), not every CPU of the machine.
int usableCpus() {
#if defined(__linux__)
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) == 0) return CPU_COUNT(&set);
#endif
  return static_cast<int>(std::thread::hardware_concurrency());
}

}  // namespace

int rasterThreadsFor(int cpus) { return std::clamp(2 * cpus, 2, kMostRasterThreads); }

std::optional<std::string> rasterThreadsSetting(const char* current, int cpus) {
  if (current && *current) return std::nullopt;
  return std::to_string(rasterThreadsFor(cpus));
}

void spreadSoftwareRasteriser() {
  if (const auto setting = rasterThreadsSetting(std::getenv("LP_NUM_THREADS"), usableCpus()))
    setenv("LP_NUM_THREADS", setting->c_str(), 1);
}

}  // namespace app
