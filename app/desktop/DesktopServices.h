// What the window front end hands the game's services: addresses opened through SDL, the device's
// network as the rate prompt sees it (or what --network says), and the reminders schedule with the
// desktop's notification service, which shows a reminder that falls due while the game is away.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/backends/sdl/SdlUrlOpener.h"
#include "sdk/backends/notify/DesktopNotifier.h"
#include "sdk/notifications/LocalNotifications.h"
#include "sdk/rate/NetworkProbe.h"

namespace eng {
class Runtime;
}

namespace app {

class DesktopServices {
 public:
  // `network`: "system" asks the device; "online" and "offline" say so whatever the device says.
  explicit DesktopServices(const std::string& network);

  // Before the first scene loads (the boot's provideServices): the store and clock are there already.
  void provide(eng::Runtime& runtime);
  // Now and then while the game is paused: shows the reminders that have fallen due.
  void whilePaused();

 private:
  eng::SdlUrlOpener opener_;
  std::unique_ptr<sdk::NetworkProbe> network_;
  sdk::DesktopNotifier notifier_;
  std::optional<sdk::LocalNotifications> reminders_;
};

}  // namespace app
