/*
 * Appends a line to steps_ for each set-up call and keeps the callbacks given. The received and
 * opened handlers are single slots, while observers accumulate in lists. deliver(), open() and
 * changePermission() then call what was registered, directly on the caller's thread.
 */
#include "sdk/notifications/RemotePush.h"

#include <fmt/format.h>

namespace sdk {

void RemotePush::setLogLevel(int logLevel, int visualLevel) {
  steps_.push_back(fmt::format("setLogLevel {} {}", logLevel, visualLevel));
}

// Logs the id's length and whether a sender was given, so neither value reaches steps_.
void RemotePush::startInit(const std::string& appId, const std::string& senderId) {
  started_ = true;
  steps_.push_back(
      fmt::format("startInit id of {} characters, {}", appId.size(), senderId.empty() ? "no sender" : "a sender"));
}

void RemotePush::handleNotificationReceived(ReceivedHandler handler) {
  // Replaces an earlier handler; an empty one turns delivery off.
  received_ = std::move(handler);
  steps_.push_back("handleNotificationReceived");
}

void RemotePush::handleNotificationOpened(OpenedHandler handler) {
  opened_ = std::move(handler);
  steps_.push_back("handleNotificationOpened");
}

void RemotePush::endInit() {
  // Without an earlier startInit() the client stays uninitialised, though the step is still
  // recorded.
  initialized_ = started_;
  steps_.push_back("endInit");
}

void RemotePush::setInFocusDisplaying(int option) { steps_.push_back(fmt::format("inFocusDisplaying {}", option)); }

void RemotePush::addPermissionObserver(Observer observer) {
  permission_.push_back(std::move(observer));
  steps_.push_back("permissionObserver");
}

void RemotePush::addSubscriptionObserver(Observer observer) {
  subscription_.push_back(std::move(observer));
  steps_.push_back("subscriptionObserver");
}

void RemotePush::addEmailSubscriptionObserver(Observer observer) {
  email_.push_back(std::move(observer));
  steps_.push_back("emailSubscriptionObserver");
}

void RemotePush::deliver(const PushNotification& notification) {
  if (received_) received_(notification);
}

void RemotePush::open(const PushOpenedResult& result) {
  if (opened_) opened_(result);
}

void RemotePush::changePermission(const PushStateChanges& changes) {
  // Observers run in the order they were added.
  for (auto& observer : permission_) observer(changes);
}

}  // namespace sdk
