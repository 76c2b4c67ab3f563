#include "engine/routine/DelayedCalls.h"

#include <algorithm>

#include "engine/routine/RoutineHost.h"

namespace eng {

void DelayedCalls::add(RoutineHost* host, std::string name, float delaySeconds, std::uint64_t frame) {
  entries_.push_back(Entry{host, std::move(name), delaySeconds, 0.0, frame, false});
}

void DelayedCalls::cancel(const RoutineHost* host, const std::string& name) {
  for (auto& e : entries_)
    if (e.host == host && e.name == name) e.dead = true;
}

void DelayedCalls::cancelAll(const RoutineHost* host) {
  for (auto& e : entries_)
    if (e.host == host) e.dead = true;
}

bool DelayedCalls::pending(const RoutineHost* host, const std::string& name) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return !e.dead && e.host == host && e.name == name; });
}

void DelayedCalls::advance(std::uint64_t frame, float scaledDelta) {
  advancing_ = true;
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (entries_[i].dead || entries_[i].frame >= frame) continue;
    entries_[i].elapsed += scaledDelta;
    if (entries_[i].elapsed < entries_[i].delay) continue;
    entries_[i].dead = true;
    // Copy out: the call may add entries and move the vector.
    RoutineHost* host = entries_[i].host;
    const std::string name = entries_[i].name;
    host->runDelayedCall(name);
  }
  advancing_ = false;
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.dead; }),
                 entries_.end());
}

std::size_t DelayedCalls::pendingCount() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dead; }));
}

}  // namespace eng
