// --notifications: the reminders waiting in a data folder's schedule, one line each, soonest first,
// read without starting the game.
#pragma once

#include <ostream>
#include <vector>

#include "sdk/notifications/LocalNotifications.h"

namespace app {

struct Options;

// "reminder 1 at 2026-03-10 15:00: <title> / <message>", or a line saying none is pending.
void describePendingNotifications(const std::vector<sdk::LocalNotification>& pending, std::ostream& out);

// Prints what the data folder of `options` holds; exit code 2 when the folder cannot be used.
int printPendingNotifications(const Options& options);

}  // namespace app
