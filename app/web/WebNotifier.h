// Reminders on the web page: the browser's Notification API, when the player has allowed it. The
// browser only asks after a touch, so the page asks once, after the player's first tap; a player who
// says no (or a browser without notifications) gets none, and nothing else changes.
#pragma once

#include "sdk/notifications/Notifier.h"

namespace app {

class WebNotifier final : public sdk::Notifier {
 public:
  bool show(const std::string& title, const std::string& message) override;
  // Asks for permission if the player has not answered yet.
  static void askOnce();
};

}  // namespace app
