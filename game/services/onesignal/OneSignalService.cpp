#include "game/services/onesignal/OneSignalService.h"

#include "engine/core/Log.h"

namespace Tarnwick::Services::Onesignal {

void OneSignalService::Init() { eng::log::info("push: no remote push SDK in this build; remote push stays off"); }

}  // namespace Tarnwick::Services::Onesignal
