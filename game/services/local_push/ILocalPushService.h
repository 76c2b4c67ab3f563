// The game's local reminder interface: start the library, schedule a reminder by id for a local date
// and time, cancel one by id.
#pragma once

#include <string>

namespace Tarnwick::Services::LocalPush {

class ILocalPushService {
 public:
  virtual ~ILocalPushService() = default;
  virtual void Init() = 0;
  // `triggerDateTime` in local seconds since 1970 (the game's wall clock).
  virtual void ScheduleLocalNotification(double triggerDateTime, const std::string& title, const std::string& message,
                                         int id) = 0;
  virtual void CancelNotification(int id) = 0;
};

}  // namespace Tarnwick::Services::LocalPush
