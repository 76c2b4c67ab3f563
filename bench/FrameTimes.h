// Each frame's time kept, so a benchmark reports the frame a player mostly gets (the median) and the
// slow ones felt as hitches (the 99th percentile), which a mean hides.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace bench {

class FrameTimes {
 public:
  void add(double seconds) { ms_.push_back(seconds * 1000.0); }
  std::size_t count() const { return ms_.size(); }

  // The frame time that `share` (0 to 1) of the frames took at most, in milliseconds; 0 with no frames.
  double percentileMs(double share) const {
    if (ms_.empty()) return 0.0;
    std::vector<double> sorted = ms_;
    std::sort(sorted.begin(), sorted.end());
    const double at = std::clamp(share, 0.0, 1.0) * static_cast<double>(sorted.size() - 1);
    const auto below = static_cast<std::size_t>(at);
    const std::size_t above = std::min(below + 1, sorted.size() - 1);
    const double t = at - static_cast<double>(below);
    return sorted[below] + (sorted[above] - sorted[below]) * t;
  }

  // medianMs, p99Ms and worstMs, prefixed with `prefix` when one is given.
  void report(benchmark::State& state, const std::string& prefix = "") const {
    state.counters[prefix + "medianMs"] = percentileMs(0.5);
    state.counters[prefix + "p99Ms"] = percentileMs(0.99);
    state.counters[prefix + "worstMs"] = percentileMs(1.0);
  }

 private:
  std::vector<double> ms_;
};

}  // namespace bench
