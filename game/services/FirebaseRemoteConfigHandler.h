// The remote configuration handler. This build has no back-end SDK: Initialize installs the defaults
// and, with no server to fetch from, completes as a failed fetch does: as success, with the defaults
// active. The later services work puts the back-end stand-in (dependency check, fetch, activation) behind it.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/inject/InjectionBinder.h"
#include "game/services/IRemoteConfigHandler.h"

namespace Tarnwick::Services {

class TaskService;

// The success callback is handed to a later frame through the task scheduler, hosted on the composition
// root: the callers expect the outcome after Initialize has returned and after the scene's views have
// started (the game controller listens for it from its start step). Without a host it runs at once.
class FirebaseRemoteConfigHandler : public IRemoteConfigHandler, public eng::inject::Injectable {
 public:
  // The hand-over to the main thread; not a property the game reads.
  std::shared_ptr<Services::TaskService> TaskService;
  void injectProperties(eng::inject::InjectionBinder& binder) override;

  bool IsInitialized() const override { return _isInitialized; }
  void Initialize(RemoteDefaults defaults, std::function<void()> onInitializeSuccess,
                  std::function<void()> onInitializeFail) override;

  bool GetAsBool(const std::string& name) const override;
  std::string GetAsString(const std::string& name) const override;
  int GetAsInt(const std::string& name) const override;
  double GetAsDouble(const std::string& name) const override;
  std::int64_t GetAsLong(const std::string& name) const override;
  float GetAsFloat(const std::string& name) const override;

 private:
  void Complete(std::function<void()> onInitializeSuccess);

  bool _isInitialized = false;
  // The active values as the service keeps them, as text; a key it does not hold reads as "".
  std::map<std::string, std::string, std::less<>> _values;
  eng::LifeToken _alive = eng::makeLifeToken();
};

}  // namespace Tarnwick::Services
