#include "game/services/local_push/LocalPushService.h"

#include "engine/core/Log.h"

namespace Tarnwick::Services::LocalPush {

void LocalPushService::Init() {
  eng::log::info("reminders: no local notifications library in this build; reminders will not be scheduled");
}

}  // namespace Tarnwick::Services::LocalPush
