// How many threads Mesa's software rasteriser (llvmpipe) draws with, where a machine has no GPU driver.
// It makes one per CPU the process may use. Our main thread simulates and hands the next draws over while
// those threads rasterise, and a thread that wakes on the CPU the main thread holds waits there, while
// the rest of the frame's tiles fall to the others: on two CPUs a frame then takes the time of one. Twice
// as many threads as CPUs leave a runnable rasteriser on every CPU; a setting of the player's own stands.
#pragma once

#include <optional>
#include <string>

namespace app {

// The most threads asked for, whatever the CPUs (llvmpipe takes no more than this either).
constexpr int kMostRasterThreads = 16;

// The thread count to ask for on `cpus` CPUs: twice as many, at least 2, at most kMostRasterThreads.
int rasterThreadsFor(int cpus);

// The setting to put in place before the first GL context: none when `current` (the environment's
// LP_NUM_THREADS) is set already.
std::optional<std::string> rasterThreadsSetting(const char* current, int cpus);

// Sets LP_NUM_THREADS for the CPUs this process may run on, unless it is set. Call before a GL context
// is made; it changes nothing for a GPU's driver.
void spreadSoftwareRasteriser();

}  // namespace app
