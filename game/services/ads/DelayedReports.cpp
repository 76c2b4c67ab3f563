/*
 * Queues callbacks on a clock moved by Advance and hands the due ones out by due time, ties by
 * order of making.
 */
#include "game/services/ads/DelayedReports.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace Tarnwick::Services {

void DelayedReports::After(double seconds, Report report) {
  _pending.push_back({_now + seconds, _nextOrder++, _generation, std::move(report)});
}

void DelayedReports::ForgetAll() {
  ++_generation;
  _pending.clear();
}

void DelayedReports::DeliverDue(const std::function<AdNetworkEvents*()>& events) {
  // Due reports leave _pending before the first one runs, so handlers may add to it or clear it
  // mid-loop.
  std::vector<Pending> due;
  auto notDue =
      std::stable_partition(_pending.begin(), _pending.end(), [this](const Pending& p) { return p.due <= _now; });
  due.assign(std::make_move_iterator(_pending.begin()), std::make_move_iterator(notDue));
  _pending.erase(_pending.begin(), notDue);
  std::sort(due.begin(), due.end(),
            [](const Pending& a, const Pending& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
  for (const Pending& p : due) {
    // ForgetAll cannot reach `due`; the older generation number stops these instead.
    if (p.generation != _generation) continue;
    if (AdNetworkEvents* subscriber = events()) p.report(*subscriber);
  }
}

}  // namespace Tarnwick::Services
