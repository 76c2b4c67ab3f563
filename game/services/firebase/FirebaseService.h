// The analytics service over our analytics back end: Init checks (and repairs) the back end's
// dependencies; once they are available it switches collection on with the device's id as the user id,
// and from then on every event is handed to the back end. Events before that are dropped for good.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "game/services/firebase/IFirebaseService.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/core/MainThreadQueue.h"

namespace eng {
class PreferenceStore;
}

namespace Tarnwick::Services::Firebase {

// The dependency task completes on the back end's worker; its completion runs on the main thread, through
// a queue the composition root's ServicePump drains, as do the back end's per-frame upload steps.
class FirebaseService : public IFirebaseService {
 public:
  // The preference key of the device's id.
  static constexpr const char* kDeviceIdKey = "device_unique_id";

  FirebaseService();

  // The back end, queue and preference store to use instead of those Init finds (tests). Before Init.
  void UseBackend(std::shared_ptr<sdk::Analytics> backend, std::shared_ptr<sdk::MainThreadQueue> mainThread,
                  eng::PreferenceStore* preferences);
  const std::shared_ptr<sdk::MainThreadQueue>& MainThread() const { return _mainThread; }

  void Init() override;
  void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) override;

  bool IsAnalyticsInitialized() const { return _isAnalitcsInitalized; }
  int DependencyStatus() const { return _dependencyStatus; }

  // The device's id: made once (random, 32 hexadecimal digits) and kept in the preferences.
  static std::string DeviceUniqueIdentifier(eng::PreferenceStore& preferences);

 private:
  void Completed(sdk::DependencyStatus status, std::string deviceId);

  // The back end's dependency status as last reported: 7 (unavailable, other reason) until checked.
  int _dependencyStatus = 7;
  bool _isAnalitcsInitalized = false;
  std::shared_ptr<sdk::Analytics> _backend;
  std::shared_ptr<sdk::MainThreadQueue> _mainThread;
  eng::PreferenceStore* _preferences = nullptr;
  eng::LifeToken _alive = eng::makeLifeToken();
};

}  // namespace Tarnwick::Services::Firebase
