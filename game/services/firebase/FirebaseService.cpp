#include "game/services/firebase/FirebaseService.h"

#include <fmt/format.h>

#include <random>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/PreferenceStore.h"
#include "game/core/GameRoot.h"
#include "game/services/ServiceBackends.h"
#include "game/services/ServicePump.h"

namespace Tarnwick::Services::Firebase {

FirebaseService::FirebaseService() : _mainThread(std::make_shared<sdk::MainThreadQueue>()) {}

void FirebaseService::UseBackend(std::shared_ptr<sdk::Analytics> backend,
                                 std::shared_ptr<sdk::MainThreadQueue> mainThread, eng::PreferenceStore* preferences) {
  _backend = std::move(backend);
  if (mainThread) _mainThread = std::move(mainThread);
  _preferences = preferences;
}

std::string FirebaseService::DeviceUniqueIdentifier(eng::PreferenceStore& preferences) {
  std::string id = preferences.getString(kDeviceIdKey);
  if (id.size() == 32) return id;
  // Not the game's seeded random source: the id must differ between devices, and drawing it must not
  // change what a seeded run plays.
  std::random_device device;
  id = fmt::format("{:08x}{:08x}{:08x}{:08x}", device(), device(), device(), device());
  preferences.setString(kDeviceIdKey, id);
  preferences.flush();
  return id;
}

void FirebaseService::Init() {
  GameRoot* root = GameRoot::Instance;
  if (!_backend) _backend = AnalyticsBackend(root);
  if (!_preferences && root) _preferences = root->runtime().service<eng::PreferenceStore>();
  if (ServicePump* pump = ServicePump::On(root)) {
    pump->Add(_mainThread);
    // Held strongly: a provided back end is shared without an owner, so a weak hold would never lock.
    pump->AddTick(_alive, [backend = _backend](double seconds) { backend->tick(seconds); });
  }
  // With nowhere to send events there is nothing to attribute them to, so no id is made.
  std::string deviceId;
  if (_backend->sends() && _preferences) deviceId = DeviceUniqueIdentifier(*_preferences);

  std::weak_ptr<const char> alive = _alive;
  auto queue = _mainThread;
  _backend->checkAndFixDependencies().continueWith([this, alive, queue, deviceId](const sdk::DependencyStatus& s) {
    queue->post([this, alive, s, deviceId] {
      if (!alive.expired()) Completed(s, deviceId);
    });
  });
}

void FirebaseService::Completed(sdk::DependencyStatus status, std::string deviceId) {
  _dependencyStatus = static_cast<int>(status);
  if (status != sdk::DependencyStatus::Available) return;  // off for this run, silently
  _backend->setCollectionEnabled(true);
  _backend->setUserId(std::move(deviceId));
  _isAnalitcsInitalized = true;
}

void FirebaseService::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
  if (!_isAnalitcsInitalized) return;  // not ready: the event is lost
  if (parameters.empty()) {
    _backend->logEvent(name);
    return;
  }
  sdk::EventParameters list;
  for (const auto& p : parameters) list.emplace_back(p.name, p.value);
  _backend->logEvent(name, list);
}

}  // namespace Tarnwick::Services::Firebase
