// Remote push set-up over our remote push layer: verbose log, no on-screen alerts, start-up with the
// build's application id, the handlers, system notifications while in focus, and the three observers.
// Everything the push service reports afterwards is ignored.
#pragma once

#include <memory>

#include "game/services/onesignal/IOneSignalService.h"
#include "sdk/notifications/RemotePush.h"

namespace Tarnwick::Services::Onesignal {

class OneSignalService : public IOneSignalService {
 public:
  // The layer's numbers: log level verbose, no alert, notifications shown as system ones in focus.
  static constexpr int kLogVerbose = 6;
  static constexpr int kAlertNone = 0;
  static constexpr int kInFocusNotification = 2;

  // The layer to use instead of the one Init finds or makes (tests). Before Init.
  void UseBackend(std::shared_ptr<sdk::RemotePush> backend) { _backend = std::move(backend); }
  const std::shared_ptr<sdk::RemotePush>& Backend() const { return _backend; }

  void Init() override;

  static void HandleNotificationReceived(const sdk::PushNotification& notification);
  static void HandleNotificationOpened(const sdk::PushOpenedResult& result);
  static void OneSignal_permissionObserver(const sdk::PushStateChanges& stateChanges);
  static void OneSignal_subscriptionObserver(const sdk::PushStateChanges& stateChanges);
  static void OneSignal_emailSubscriptionObserver(const sdk::PushStateChanges& stateChanges);

 private:
  std::shared_ptr<sdk::RemotePush> _backend;
};

}  // namespace Tarnwick::Services::Onesignal
