// What an ad network owes its subscriber, each report due after a delay on the network's own clock.
// Reports due together go out in the order they were made, and never from inside the call that made
// them: a report made while others are being delivered waits for a later delivery, even when due.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "game/services/ads/AdNetwork.h"

namespace Tarnwick::Services {

class DelayedReports {
 public:
  using Report = std::function<void(AdNetworkEvents&)>;

  void Advance(double seconds) { _now += seconds; }
  void After(double seconds, Report report);
  // A new subscriber starts over: nothing made for an earlier one is delivered, also not what is
  // already due in a delivery under way.
  void ForgetAll();
  // Delivers what is due. `events` is asked again for each report: a handler may have handed the
  // network to a new subscriber, or to none.
  void DeliverDue(const std::function<AdNetworkEvents*()>& events);

 private:
  struct Pending {
    double due;
    std::uint64_t order;
    std::uint64_t generation;
    Report report;
  };
  double _now = 0.0;
  std::uint64_t _nextOrder = 0;
  std::uint64_t _generation = 0;
  std::vector<Pending> _pending;
};

}  // namespace Tarnwick::Services
