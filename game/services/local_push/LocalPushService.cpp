#include "game/services/local_push/LocalPushService.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/core/GameRoot.h"
#include "game/services/ServiceBackends.h"
#include "game/services/ServicePump.h"
#include "sdk/notifications/LocalNotifications.h"

namespace Tarnwick::Services::LocalPush {

void LocalPushService::Init() {
  GameRoot* root = GameRoot::Instance;
  if (!_backend) _backend = LocalNotificationsBackend(root);
  // The game handles received notifications itself, ids start at 0 and are never counted up.
  if (!_backend->initialize({/*appHandlesReceived=*/true, /*firstId=*/0, /*incrementId=*/false})) return;
  _backend->setBadgeNumber(0);
  _backend->cancelAll();
  // A due reminder is shown while the game is in the background; the pump keeps the layer told.
  if (ServicePump* pump = ServicePump::On(root)) {
    // Held strongly: a provided layer is shared without an owner, so a weak hold would never lock. The
    // tick ends with this service.
    eng::Runtime* runtime = &root->runtime();
    pump->AddTick(_alive, [backend = _backend, runtime](double) {
      backend->setInBackground(runtime->applicationPaused());
      backend->deliverDue();
    });
  }
}

void LocalPushService::ScheduleLocalNotification(double triggerDateTime, const std::string& title,
                                                 const std::string& message, int id) {
  if (!_backend || !_backend->isInitialized()) return;
  _backend->cancel(id);
  _backend->schedule({id, triggerDateTime, title, message, /*badge=*/-1});
}

void LocalPushService::CancelNotification(int id) {
  if (!_backend || !_backend->isInitialized()) return;
  _backend->cancel(id);
}

}  // namespace Tarnwick::Services::LocalPush
