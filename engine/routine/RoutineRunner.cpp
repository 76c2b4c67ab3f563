#include "engine/routine/RoutineRunner.h"

#include <algorithm>
#include <utility>

namespace eng {
namespace {

detail::RoutineHandle leafOf(detail::RoutineHandle h) {
  while (h.promise().wait == detail::WaitKind::Child && h.promise().child) h = h.promise().child;
  return h;
}

// Resumes `h` once; an exception that ended it is handed to `onFailure` before anything else runs.
void resumeOnce(detail::RoutineHandle h, const RoutineFailure& onFailure) {
  h.resume();
  if (h.done() && h.promise().error) {
    std::exception_ptr error = std::exchange(h.promise().error, nullptr);
    if (onFailure) onFailure(std::move(error));
  }
}

}  // namespace

// A routine that awaits a child starts the child at once, like a nested call.
bool RoutineRunner::runUntilWait(detail::RoutineHandle h) {
  resumeOnce(h, onFailure_);
  while (!h.done()) {
    auto& p = h.promise();
    if (p.wait != detail::WaitKind::Child) return false;
    if (!p.child || p.child.done()) {
      if (p.child) p.child.destroy();
      p.child = {};
      p.wait = detail::WaitKind::None;
      resumeOnce(h, onFailure_);
      continue;
    }
    // The child has not run yet if it was just handed over; run it now.
    if (p.child.promise().wait == detail::WaitKind::None) {
      if (!runUntilWait(p.child)) return false;
      continue;  // child finished at once: the parent goes on
    }
    return false;
  }
  return true;
}

RoutineRunner::~RoutineRunner() {
  for (auto& e : entries_)
    if (e.root) e.root.destroy();
}

RoutineId RoutineRunner::start(RoutineHost* host, Routine routine, std::uint64_t frame) {
  auto handle = routine.release();
  if (!handle) return 0;
  const RoutineId id = nextId_++;
  detail::currentFrame() = frame;
  entries_.push_back(Entry{host, handle, id, false});
  ++passDepth_;
  bool finished = runUntilWait(handle);
  --passDepth_;
  // The vector may have grown while the routine ran; find our entry again by id.
  auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
  if (it != entries_.end() && (finished || it->dead)) {
    it->root.destroy();
    it->root = {};
    it->dead = true;
    needsCompact_ = true;
  }
  if (passDepth_ == 0 && needsCompact_) compact();
  return finished ? 0 : id;
}

void RoutineRunner::kill(Entry& entry) {
  if (entry.dead) return;
  entry.dead = true;
  needsCompact_ = true;
  // While any routine runs, the one being stopped may be on the stack: free it after the pass.
  if (passDepth_ == 0 && entry.root) {
    entry.root.destroy();
    entry.root = {};
  }
}

void RoutineRunner::stop(RoutineId id) {
  for (auto& e : entries_)
    if (e.id == id) kill(e);
  if (passDepth_ == 0 && needsCompact_) compact();
}

void RoutineRunner::stopAll(const RoutineHost* host) {
  for (auto& e : entries_)
    if (e.host == host) kill(e);
  if (passDepth_ == 0 && needsCompact_) compact();
}

bool RoutineRunner::step(detail::RoutineHandle root, std::uint64_t frame, float scaledDelta) {
  auto leaf = leafOf(root);
  auto& p = leaf.promise();
  if (frame <= p.waitFrame && p.wait != detail::WaitKind::None) return false;
  bool ready = false;
  switch (p.wait) {
    case detail::WaitKind::Seconds:
      p.elapsed += scaledDelta;
      ready = p.elapsed >= p.seconds;
      break;
    case detail::WaitKind::Until:
      ready = !p.until || p.until();
      break;
    case detail::WaitKind::NextFrame:
    case detail::WaitKind::None:
      ready = true;
      break;
    case detail::WaitKind::Child:
      ready = true;  // a finished child with nothing below it
      break;
  }
  if (!ready) return false;
  p.wait = detail::WaitKind::None;
  p.until = nullptr;
  // Resume the leaf; whenever a routine ends, its parent goes on in the same frame.
  auto current = leaf;
  while (true) {
    if (current == root) return runUntilWait(current);
    if (!runUntilWait(current)) return false;
    // Find the parent of `current` and let it continue.
    auto parent = root;
    while (parent.promise().child != current) parent = parent.promise().child;
    parent.promise().child.destroy();
    parent.promise().child = {};
    parent.promise().wait = detail::WaitKind::None;
    current = parent;
  }
}

void RoutineRunner::resume(std::uint64_t frame, float scaledDelta) {
  detail::currentFrame() = frame;
  ++passDepth_;
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (entries_[i].dead) continue;
    const RoutineId id = entries_[i].id;
    bool finished = step(entries_[i].root, frame, scaledDelta);
    // Entries only grow during a pass (compaction waits for its end), so index i is still ours.
    Entry& e = entries_[i];
    if (e.id != id) continue;
    if (finished || e.dead) {
      if (e.root) e.root.destroy();
      e.root = {};
      e.dead = true;
      needsCompact_ = true;
    }
  }
  --passDepth_;
  if (passDepth_ == 0 && needsCompact_) compact();
}

void RoutineRunner::compact() {
  for (auto& e : entries_)
    if (e.dead && e.root) {
      e.root.destroy();
      e.root = {};
    }
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.dead; }),
                 entries_.end());
  needsCompact_ = false;
}

std::size_t RoutineRunner::pendingCount() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dead; }));
}

}  // namespace eng
