// Delayed calls by name ("call LoadScene in 3 seconds"), counted in scaled
// time, fired from the frame after they were asked for (handed back to their host, which knows what
// the name stands for), and cancelled with their host.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class RoutineHost;

class DelayedCalls {
 public:
  void add(RoutineHost* host, std::string name, float delaySeconds, std::uint64_t frame);
  void cancel(const RoutineHost* host, const std::string& name);
  void cancelAll(const RoutineHost* host);
  bool pending(const RoutineHost* host, const std::string& name) const;
  void advance(std::uint64_t frame, float scaledDelta);
  std::size_t pendingCount() const;

 private:
  struct Entry {
    RoutineHost* host;
    std::string name;
    double delay;
    double elapsed;
    std::uint64_t frame;
    bool dead;
  };
  std::vector<Entry> entries_;
  bool advancing_ = false;
};

}  // namespace eng
