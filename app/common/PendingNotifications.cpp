/*
 * Lists a data folder's pending reminders as text without a running game: the folder is resolved,
 * its schedule read, and the result formatted to a stream.
 */
#include "app/common/PendingNotifications.h"

#include <fmt/format.h>

#include <cmath>
#include <ctime>
#include <iostream>

#include "app/common/Options.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "game/core/DataFolderName.h"

namespace app {

namespace {

// The schedule counts local wall time as if it were UTC, so it is printed back the same way.
std::string LocalTime(double localSeconds) {
  // Rounded down, since a bare cast would go towards zero: -0.5 becomes -1 and prints as
  // 1969-12-31 23:59, where the cast would give 1970-01-01 00:00.
  const std::time_t seconds = static_cast<std::time_t>(std::floor(localSeconds));
  std::tm parts{};
  if (!::gmtime_r(&seconds, &parts)) return "an unreadable time";
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}", parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
                     parts.tm_hour, parts.tm_min);
}

}  // namespace

void describePendingNotifications(const std::vector<sdk::LocalNotification>& pending, std::ostream& out) {
  // An explicit line, so that an empty schedule can be told from a command that printed nothing.
  if (pending.empty()) {
    out << "no reminders pending\n";
    return;
  }
  for (const auto& n : pending)
    out << fmt::format("reminder {} at {}: {} / {}\n", n.id, LocalTime(n.fireAt), n.title, n.message);
}

int printPendingNotifications(const Options& options) {
  const auto folder = eng::resolveDataFolder(options.dataDir, Tarnwick::kDataFolderName);
  if (!folder.ok()) {
    eng::log::error("cannot read the reminders: {}", folder.error);
    return 2;
  }
  describePendingNotifications(sdk::LocalNotifications::readPending(folder.path), std::cout);
  return 0;
}

}  // namespace app
