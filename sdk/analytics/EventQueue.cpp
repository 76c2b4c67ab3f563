#include "sdk/analytics/EventQueue.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/platform/AtomicFile.h"

namespace sdk {
namespace {

// Far more than the bound allows of ordinary events; a larger file is not ours.
constexpr std::uintmax_t kMaxFileBytes = 16u * 1024u * 1024u;

}  // namespace

EventQueue::EventQueue(std::filesystem::path folder, std::size_t maxEvents)
    : path_(folder.empty() ? std::filesystem::path{} : folder / kFileName), maxEvents_(maxEvents ? maxEvents : 1) {
  load();
}

void EventQueue::load() {
  if (path_.empty()) return;
  std::error_code ec;
  if (!std::filesystem::exists(path_, ec)) return;
  const eng::ReadResult read = eng::readWholeFile(path_, kMaxFileBytes);
  if (!read.bytes) {
    error_ = read.error;
    return;
  }
  const std::string text(read.bytes->begin(), read.bytes->end());
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    const bool complete = end != std::string::npos;
    if (!complete) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    if (!complete) break;  // cut short while being written
    auto parsed = nlohmann::json::parse(line, nullptr, false);
    if (!parsed.is_object() || !parsed.contains("seq") || !parsed["seq"].is_number_unsigned()) continue;
    const auto seq = parsed["seq"].get<std::uint64_t>();
    if (!events_.empty() && seq <= events_.back().seq) continue;
    events_.push_back({seq, line});
  }
  if (!events_.empty()) nextSeq_ = events_.back().seq + 1;
  while (events_.size() > maxEvents_) events_.pop_front();
}

std::size_t EventQueue::push(const std::string& eventJson) {
  // The sequence number leads the line so every line can be matched to its batch again after a restart.
  auto event = nlohmann::json::parse(eventJson, nullptr, false);
  if (!event.is_object()) event = nlohmann::json::object();
  event["seq"] = nextSeq_;
  QueuedEvent queued{nextSeq_++, event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)};
  events_.push_back(queued);
  if (events_.size() <= maxEvents_) {
    append(queued);
    return 0;
  }
  // Drop a tenth at once, so a long outage does not rewrite the whole file for every new event.
  const std::size_t drop = std::min(events_.size() - 1, events_.size() - maxEvents_ + maxEvents_ / 10);
  for (std::size_t i = 0; i < drop; ++i) events_.pop_front();
  rewrite();
  return drop;
}

void EventQueue::removeThrough(std::uint64_t seq) {
  bool removed = false;
  while (!events_.empty() && events_.front().seq <= seq) {
    events_.pop_front();
    removed = true;
  }
  if (removed) rewrite();
}

std::string EventQueue::takeError() {
  std::string error;
  error.swap(error_);
  return error;
}

void EventQueue::append(const QueuedEvent& event) {
  if (path_.empty()) return;
  std::ofstream out(path_, std::ios::binary | std::ios::app);
  out << event.json << '\n';
  out.flush();
  if (!out) error_ = "cannot append to " + path_.string();
}

void EventQueue::rewrite() {
  if (path_.empty()) return;
  std::string text;
  for (const auto& event : events_) text += event.json + '\n';
  const eng::WriteResult written = eng::writeFileAtomically(path_, std::vector<std::uint8_t>(text.begin(), text.end()));
  if (!written.ok) error_ = written.error;
}

}  // namespace sdk
