// Local reminders. This build has no local notifications library, so initialisation fails the way the
// library's failure does: logged, and every later reminder request would be skipped. The later services
// work adds the library stand-in, scheduling and cancelling.
#pragma once

#include "game/services/local_push/ILocalPushService.h"

namespace Tarnwick::Services::LocalPush {

class LocalPushService : public ILocalPushService {
 public:
  void Init() override;
};

}  // namespace Tarnwick::Services::LocalPush
