// Local reminders over our local notifications layer: a thin wrapper that starts the library (badge
// cleared, every reminder of an earlier run removed) and schedules or cancels only while the library
// reports itself initialised.
#pragma once

#include <memory>

#include "game/services/local_push/ILocalPushService.h"

namespace sdk {
class LocalNotifications;
}

namespace Tarnwick::Services::LocalPush {

class LocalPushService : public ILocalPushService {
 public:
  // The layer to use instead of the one Init finds or makes (tests). Before Init.
  void UseBackend(std::shared_ptr<sdk::LocalNotifications> backend) { _backend = std::move(backend); }
  const std::shared_ptr<sdk::LocalNotifications>& Backend() const { return _backend; }

  void Init() override;
  void ScheduleLocalNotification(double triggerDateTime, const std::string& title, const std::string& message,
                                 int id) override;
  void CancelNotification(int id) override;

 private:
  std::shared_ptr<sdk::LocalNotifications> _backend;
  std::shared_ptr<const char> _alive = std::make_shared<const char>('\0');
};

}  // namespace Tarnwick::Services::LocalPush
