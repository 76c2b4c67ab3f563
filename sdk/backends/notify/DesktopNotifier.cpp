/*
 * Shows desktop notifications through libnotify, which is started by the first show() and shut
 * down by the destructor only if it did start. A failed start is tried again on the next call,
 * while the warning is logged once per notifier.
 */
#include "sdk/backends/notify/DesktopNotifier.h"

#include <libnotify/notify.h>

#include "engine/core/Log.h"

namespace sdk {

DesktopNotifier::DesktopNotifier(std::string applicationName) : applicationName_(std::move(applicationName)) {}

DesktopNotifier::~DesktopNotifier() {
  if (started_) notify_uninit();
}

bool DesktopNotifier::show(const std::string& title, const std::string& message) {
  if (!started_) started_ = notify_init(applicationName_.c_str());
  bool shown = false;
  GError* error = nullptr;
  if (started_) {
    NotifyNotification* notification = notify_notification_new(title.c_str(), message.c_str(), nullptr);
    shown = notify_notification_show(notification, &error);
    g_object_unref(G_OBJECT(notification));
  }
  if (!shown && !reported_) {
    reported_ = true;
    // The error stays null when the library did not start, hence the fallback text.
    eng::log::warn("notifications: the desktop's notification service did not take the reminder ({})",
                   error ? error->message : "no notification service");
  }
  if (error) g_error_free(error);
  return shown;
}

}  // namespace sdk
