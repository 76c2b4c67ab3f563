// A remote push client as far as an app talks to it: log levels, start-up with the application id,
// handlers for received and opened notifications, the in-focus display mode and three observers. This
// build has no push server to register with, so it records what was set up (never the id itself) and
// hands the handlers whatever a test delivers. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace sdk {

struct PushNotification {
  std::string title;
  std::string body;
};
struct PushOpenedResult {
  PushNotification notification;
  std::string actionId;
};
struct PushStateChanges {
  bool from = false;
  bool to = false;
};

class RemotePush {
 public:
  using ReceivedHandler = std::function<void(const PushNotification&)>;
  using OpenedHandler = std::function<void(const PushOpenedResult&)>;
  using Observer = std::function<void(const PushStateChanges&)>;

  void setLogLevel(int logLevel, int visualLevel);
  // `senderId` empty: none.
  void startInit(const std::string& appId, const std::string& senderId);
  void handleNotificationReceived(ReceivedHandler handler);
  void handleNotificationOpened(OpenedHandler handler);
  void endInit();
  void setInFocusDisplaying(int option);
  void addPermissionObserver(Observer observer);
  void addSubscriptionObserver(Observer observer);
  void addEmailSubscriptionObserver(Observer observer);

  // What was called, in order, with its arguments (the application id only as its length).
  const std::vector<std::string>& steps() const { return steps_; }
  bool initialized() const { return initialized_; }

  // As if the push server had sent something; reaches the registered handlers.
  void deliver(const PushNotification& notification);
  void open(const PushOpenedResult& result);
  void changePermission(const PushStateChanges& changes);

 private:
  std::vector<std::string> steps_;
  bool started_ = false;
  bool initialized_ = false;
  ReceivedHandler received_;
  OpenedHandler opened_;
  std::vector<Observer> permission_, subscription_, email_;
};

}  // namespace sdk
