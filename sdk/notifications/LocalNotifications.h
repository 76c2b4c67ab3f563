// Local notifications: reminders scheduled by id for a local date and time, kept in a file so that a
// pending reminder survives a restart, and shown through the device's notifier when they fall due while
// the app is in the background. At most one pending reminder per id. Main thread only.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "sdk/notifications/Notifier.h"

namespace eng {
class WallClock;
}

namespace sdk {

struct LocalNotification {
  int id = 0;
  double fireAt = 0.0;  // local seconds since 1970, as eng::WallClock counts them
  std::string title;
  std::string message;
  int badge = -1;  // -1: leave the badge alone
};

struct LocalNotificationSettings {
  bool appHandlesReceived = true;
  int firstId = 0;
  bool incrementId = false;
};

class LocalNotifications {
 public:
  static constexpr const char* kFileName = "notifications.json";

  // Empty folder: in memory only. Neither the notifier nor the clock may be null.
  LocalNotifications(std::filesystem::path folder, Notifier& notifier, const eng::WallClock& clock);

  // False when the schedule's folder cannot be used; every other call is then refused.
  bool initialize(const LocalNotificationSettings& settings);
  bool isInitialized() const { return initialized_; }

  void setBadgeNumber(int badge);
  int badgeNumber() const { return badge_; }
  // Replaces any pending reminder with the same id.
  void schedule(const LocalNotification& notification);
  void cancel(int id);
  void cancelAll();
  const std::vector<LocalNotification>& pending() const { return pending_; }

  // Whether the app is in the background, where due reminders are shown.
  void setInBackground(bool background) { background_ = background; }
  // Shows (and removes) every reminder that is due, if the app is in the background. Returns how many.
  int deliverDue();

  // What a folder's schedule holds, without starting the library (for a "what is pending" listing).
  static std::vector<LocalNotification> readPending(const std::filesystem::path& folder);

 private:
  void store();

  std::filesystem::path folder_;
  Notifier& notifier_;
  const eng::WallClock& clock_;
  bool initialized_ = false;
  bool background_ = false;
  int badge_ = 0;
  LocalNotificationSettings settings_;
  std::vector<LocalNotification> pending_;
};

}  // namespace sdk
