// The events waiting to be sent, in order, kept as one JSON line each in a file so that a crash, a kill
// or a collector that is down loses nothing. Bounded: past the limit the oldest go, and the caller is
// told how many. Main thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>

namespace sdk {

struct QueuedEvent {
  std::uint64_t seq = 0;  // increasing within the queue's life
  std::string json;       // the whole event as one line, without the newline
};

class EventQueue {
 public:
  static constexpr const char* kFileName = "analytics_queue.jsonl";

  // Empty folder: in memory only. Loads what an earlier run left; unreadable lines (a line cut short by a
  // kill, say) are skipped.
  EventQueue(std::filesystem::path folder, std::size_t maxEvents);

  // Appends; returns how many of the oldest events were dropped to stay within the bound.
  std::size_t push(const std::string& eventJson);
  // Removes every event up to and including `seq`.
  void removeThrough(std::uint64_t seq);

  const std::deque<QueuedEvent>& events() const { return events_; }
  // The reason the file could not be written, once per failure; empty when all is well.
  std::string takeError();

 private:
  void load();
  void rewrite();
  void append(const QueuedEvent& event);

  std::filesystem::path path_;  // empty in memory
  std::size_t maxEvents_;
  std::deque<QueuedEvent> events_;
  std::uint64_t nextSeq_ = 1;
  std::string error_;
};

}  // namespace sdk
