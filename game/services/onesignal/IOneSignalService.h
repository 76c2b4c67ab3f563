// The game's remote push interface: one set-up call at start-up.
#pragma once

namespace Tarnwick::Services::Onesignal {

class IOneSignalService {
 public:
  virtual ~IOneSignalService() = default;
  virtual void Init() = 0;
};

}  // namespace Tarnwick::Services::Onesignal
