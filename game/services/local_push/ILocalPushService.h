// The game's local reminder interface. Only start-up is declared so far; scheduling and cancelling the
// two reminders come with the notifications work.
#pragma once

namespace Tarnwick::Services::LocalPush {

class ILocalPushService {
 public:
  virtual ~ILocalPushService() = default;
  virtual void Init() = 0;
};

}  // namespace Tarnwick::Services::LocalPush
