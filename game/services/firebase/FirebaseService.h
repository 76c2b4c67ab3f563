// The analytics service. This build has no back-end SDK: Init switches analytics on at once and each
// event is written to the log at information level instead of being sent; events before Init are
// dropped. The later services work adds the SDK stand-in with its dependency check and the device id.
#pragma once

#include "game/services/firebase/IFirebaseService.h"

namespace Tarnwick::Services::Firebase {

class FirebaseService : public IFirebaseService {
 public:
  void Init() override;
  void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) override;

  bool IsAnalyticsInitialized() const { return _isAnalitcsInitalized; }

 private:
  // The SDK's dependency status as last reported: 7 (unavailable, other reason) until checked, 0 available.
  int _dependencyStatus = 7;
  bool _isAnalitcsInitalized = false;
};

}  // namespace Tarnwick::Services::Firebase
