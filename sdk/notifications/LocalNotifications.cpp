/*
 * Keeps pending reminders in memory, sorted by due time, and mirrors them with the badge number to
 * a JSON file. initialize() must succeed first: it fills the members through load(), and until
 * then the changing calls return without effect. Changes to the schedule or badge go through
 * store(), which rewrites the whole file. deliverDue() takes reminders from the front of the list
 * and passes them to the notifier.
 */
#include "sdk/notifications/LocalNotifications.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/WallClock.h"
#include "sdk/core/Dependencies.h"

namespace sdk {
namespace {

using nlohmann::json;
// Written by store() and required by load(); a file with another number counts as damaged.
constexpr int kFormat = 1;
constexpr std::uintmax_t kMaxFileBytes = 1024 * 1024;

struct Loaded {
  int badge = 0;
  std::vector<LocalNotification> pending;
};

// Tells two cases apart: an empty Loaded means nothing was kept (no folder or no file yet),
// nullopt means a file exists but can't be used.
std::optional<Loaded> load(const std::filesystem::path& folder) {
  if (folder.empty()) return Loaded{};
  const auto path = folder / LocalNotifications::kFileName;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return Loaded{};
  const eng::ReadResult read = eng::readWholeFile(path, kMaxFileBytes);
  if (!read.bytes) return std::nullopt;
  // With exceptions turned off, malformed text gives a discarded value, which fails the
  // is_object() test below.
  const json document = json::parse(read.bytes->begin(), read.bytes->end(), nullptr, false);
  if (!document.is_object() || document.value("format", 0) != kFormat || !document.contains("pending") ||
      !document["pending"].is_array())
    return std::nullopt;
  Loaded loaded;
  if (document.contains("badge") && document["badge"].is_number_integer()) loaded.badge = document["badge"].get<int>();
  for (const auto& entry : document["pending"]) {
    // A missing key yields a null value and so fails the same type test as a wrong type. One bad
    // entry rejects the whole file, not just that entry.
    if (!entry.is_object() || !entry.value("id", json()).is_number_integer() ||
        !entry.value("fireAt", json()).is_number() || !std::isfinite(entry["fireAt"].get<double>()) ||
        !entry.value("title", json()).is_string() || !entry.value("message", json()).is_string())
      return std::nullopt;
    loaded.pending.push_back({entry["id"].get<int>(), entry["fireAt"].get<double>(), entry["title"].get<std::string>(),
                              entry["message"].get<std::string>(), entry.value("badge", -1)});
  }
  return loaded;
}

}  // namespace

LocalNotifications::LocalNotifications(std::filesystem::path folder, Notifier& notifier, const eng::WallClock& clock)
    : folder_(std::move(folder)), notifier_(notifier), clock_(clock) {}

bool LocalNotifications::initialize(const LocalNotificationSettings& settings) {
  if (checkStorageFolder(folder_) != DependencyStatus::Available) {
    eng::log::warn("notifications: the folder for the schedule cannot be used; no reminder can be scheduled");
    initialized_ = false;
    return false;
  }
  auto loaded = load(folder_);
  // A damaged file doesn't stop start-up, unlike an unusable folder. It stays on disk until the
  // next store() replaces it.
  if (!loaded) {
    eng::log::warn("notifications: the kept schedule is damaged; starting with none pending");
    loaded = Loaded{};
  }
  badge_ = loaded->badge;
  pending_ = std::move(loaded->pending);
  settings_ = settings;
  initialized_ = true;
  return true;
}

void LocalNotifications::setBadgeNumber(int badge) {
  // An unchanged number returns early and so avoids a file write.
  if (!initialized_ || badge_ == badge) return;
  badge_ = badge;
  store();
}

void LocalNotifications::schedule(const LocalNotification& notification) {
  if (!initialized_) return;
  // Removing the old entry first keeps ids unique in the list.
  std::erase_if(pending_, [&](const LocalNotification& n) { return n.id == notification.id; });
  pending_.push_back(notification);
  // deliverDue() relies on this order. The stable sort keeps equal times in scheduling order: with
  // id 1 at 100 and id 2 at 300, adding id 3 at 100 gives 1, 3, 2.
  std::stable_sort(pending_.begin(), pending_.end(),
                   [](const LocalNotification& a, const LocalNotification& b) { return a.fireAt < b.fireAt; });
  store();
}

void LocalNotifications::cancel(int id) {
  if (!initialized_) return;
  // An unknown id removes nothing, so the file isn't rewritten.
  if (std::erase_if(pending_, [id](const LocalNotification& n) { return n.id == id; }) > 0) store();
}

void LocalNotifications::cancelAll() {
  if (!initialized_ || pending_.empty()) return;
  pending_.clear();
  store();
}

int LocalNotifications::deliverDue() {
  if (!initialized_ || !background_) return 0;
  const double now = clock_.localSecondsSinceEpoch();
  int shown = 0;
  // The list is sorted, so the first reminder still in the future ends the loop: with times 100,
  // 200 and 500 and now at 200, the first two are taken.
  while (!pending_.empty() && pending_.front().fireAt <= now) {
    // A copy, because the erase on the next line destroys the front element.
    const LocalNotification due = pending_.front();
    pending_.erase(pending_.begin());
    if (notifier_.show(due.title, due.message)) ++shown;
  }
  if (shown > 0) store();
  return shown;
}

// A damaged file gives an empty list here, the same as no file, and logs nothing.
std::vector<LocalNotification> LocalNotifications::readPending(const std::filesystem::path& folder) {
  auto loaded = load(folder);
  return loaded ? loaded->pending : std::vector<LocalNotification>{};
}

void LocalNotifications::store() {
  if (folder_.empty()) return;
  json pending = json::array();
  for (const auto& n : pending_)
    pending.push_back(
        {{"id", n.id}, {"fireAt", n.fireAt}, {"title", n.title}, {"message", n.message}, {"badge", n.badge}});
  // The replace handler swaps invalid UTF-8 in a title or message for a substitute character; the
  // default handler would throw.
  const std::string text = json{{"format", kFormat}, {"badge", badge_}, {"pending", pending}}.dump(
                               2, ' ', false, json::error_handler_t::replace) +
                           "\n";
  const eng::WriteResult written =
      eng::writeFileAtomically(folder_ / kFileName, std::vector<std::uint8_t>(text.begin(), text.end()));
  // A failed write only warns; the list in memory stays in force.
  if (!written.ok) eng::log::warn("notifications: the schedule could not be kept ({})", written.error);
}

}  // namespace sdk
