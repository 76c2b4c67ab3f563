// Delayed calls by name ("call LoadScene in 3 seconds"), counted in scaled
// time, fired from the frame after they were asked for, and cancelled with their host.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class Behaviour;

class DelayedCalls {
 public:
  void add(Behaviour* host, std::string name, float delaySeconds, std::uint64_t frame);
  void cancel(const Behaviour* host, const std::string& name);
  void cancelAll(const Behaviour* host);
  bool pending(const Behaviour* host, const std::string& name) const;
  void advance(std::uint64_t frame, float scaledDelta);
  std::size_t pendingCount() const;

 private:
  struct Entry {
    Behaviour* host;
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
