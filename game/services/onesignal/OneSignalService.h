// Remote push set-up. This build has no remote push SDK: Init only logs that remote push stays off.
// The later services work adds the SDK stand-in and the registration with the application id.
#pragma once

#include "game/services/onesignal/IOneSignalService.h"

namespace Tarnwick::Services::Onesignal {

class OneSignalService : public IOneSignalService {
 public:
  void Init() override;
};

}  // namespace Tarnwick::Services::Onesignal
