#include "game/services/onesignal/OneSignalService.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/config/GameSettings.h"
#include "game/core/GameRoot.h"
#include "game/services/ServiceBackends.h"

namespace Tarnwick::Services::Onesignal {

void OneSignalService::Init() {
  GameRoot* root = GameRoot::Instance;
  if (!_backend) _backend = RemotePushBackend(root);
  const auto* settings = root ? root->runtime().service<const Config::GameSettings>() : nullptr;
  // The id is a build setting and never reaches the log.
  const std::string appId = settings ? settings->pushAppId : std::string();
  if (appId.empty()) {
    eng::log::info("push: no remote push application id in the build settings; remote push stays off");
    return;
  }
  _backend->setLogLevel(kLogVerbose, kAlertNone);
  _backend->startInit(appId, /*senderId=*/"");
  _backend->handleNotificationReceived(&HandleNotificationReceived);
  _backend->handleNotificationOpened(&HandleNotificationOpened);
  _backend->endInit();
  _backend->setInFocusDisplaying(kInFocusNotification);
  _backend->addPermissionObserver(&OneSignal_permissionObserver);
  _backend->addSubscriptionObserver(&OneSignal_subscriptionObserver);
  _backend->addEmailSubscriptionObserver(&OneSignal_emailSubscriptionObserver);
}

// Remote push is only enabled: nothing the service reports changes the game.
void OneSignalService::HandleNotificationReceived(const sdk::PushNotification&) {}
void OneSignalService::HandleNotificationOpened(const sdk::PushOpenedResult&) {}
void OneSignalService::OneSignal_permissionObserver(const sdk::PushStateChanges&) {}
void OneSignalService::OneSignal_subscriptionObserver(const sdk::PushStateChanges&) {}
void OneSignalService::OneSignal_emailSubscriptionObserver(const sdk::PushStateChanges&) {}

}  // namespace Tarnwick::Services::Onesignal
