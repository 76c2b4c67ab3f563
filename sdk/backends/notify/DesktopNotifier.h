// Notifications on a Linux desktop, through the freedesktop notification service (libnotify). Made
// by the desktop front end; a desktop without the service makes show() fail, logged once.
#pragma once

#include <string>

#include "sdk/notifications/Notifier.h"

namespace sdk {

class DesktopNotifier final : public Notifier {
 public:
  explicit DesktopNotifier(std::string applicationName);
  ~DesktopNotifier() override;
  DesktopNotifier(const DesktopNotifier&) = delete;
  DesktopNotifier& operator=(const DesktopNotifier&) = delete;

  bool show(const std::string& title, const std::string& message) override;

 private:
  std::string applicationName_;
  bool started_ = false;
  bool reported_ = false;
};

}  // namespace sdk
