// The remote configuration handler: installs the built-in defaults, makes sure the back end's
// dependencies are usable, fetches (cache expiry 0) and activates the remote values, reports the outcome
// once on the main thread, and answers typed lookups by key. A failed fetch is reported as success,
// with whatever values are active: the last activated ones, else the defaults.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "game/services/IRemoteConfigHandler.h"
#include "sdk/core/MainThreadQueue.h"
#include "sdk/core/Task.h"
#include "sdk/remote_config/RemoteConfig.h"

namespace Tarnwick::Services {

// The back end's tasks complete on its worker thread; every continuation that touches this handler
// or calls back into the game is posted to a queue that the composition root's ServicePump drains once
// per frame. Main thread only, apart from those postings.
class FirebaseRemoteConfigHandler : public IRemoteConfigHandler {
 public:
  static constexpr const char* kDependencyWarning =
      "Could not resolve all Firebase dependencies. Firebase Remote Config will not be used.";

  FirebaseRemoteConfigHandler();

  // The back end and the queue to use instead of the ones Initialize finds or makes (tests; a front end
  // normally provides an sdk::RemoteConfig through the runtime instead). Before Initialize.
  void UseBackend(std::shared_ptr<sdk::RemoteConfig> backend, std::shared_ptr<sdk::MainThreadQueue> mainThread);
  // The queue the outcome goes through: the composition root's once Initialize has found it, else the
  // handler's own (which the caller then drains).
  std::shared_ptr<sdk::MainThreadQueue> MainThread() const { return _mainThread.lock(); }

  bool IsInitialized() const override { return _isInitialized; }
  void Initialize(RemoteDefaults defaults, std::function<void()> onInitializeSuccess,
                  std::function<void()> onInitializeFail) override;
  // The fetch stage: fetch, then (on the main thread) activate, mark initialised and report success.
  void AttemptToInializeRemoteConfig(RemoteDefaults defaults, std::function<void()> onInitializeSuccess);
  // Installs the defaults and starts a fetch with a cache expiry of zero.
  sdk::Task<sdk::FetchResult> InitializeRemoteConfig(const RemoteDefaults& defaults);

  bool GetAsBool(const std::string& name) const override;
  std::string GetAsString(const std::string& name) const override;
  int GetAsInt(const std::string& name) const override;
  double GetAsDouble(const std::string& name) const override;
  std::int64_t GetAsLong(const std::string& name) const override;
  float GetAsFloat(const std::string& name) const override;

 private:
  // The state one Initialize call keeps for its callbacks.
  struct Attempt {
    RemoteDefaults defaults;
    std::function<void()> onInitializeSuccess;
    std::function<void()> onInitializeFail;
    sdk::DependencyStatus lastStatus = sdk::DependencyStatus::UnavailableOther;
  };

  void EnsureBackend();
  // Hands a job to the main thread; the job is dropped if this handler has gone by the time it would run.
  using Poster = std::function<void(std::function<void()>)>;
  Poster MainThreadPoster() const;
  void AfterRepair(std::shared_ptr<Attempt> attempt);
  void AfterFetch(const sdk::FetchResult& result, std::function<void()> onInitializeSuccess);
  sdk::ConfigValue Value(const std::string& name) const;

  bool _isInitialized = false;
  std::shared_ptr<sdk::RemoteConfig> _backend;
  // Held weakly when it is the composition root's: a waiting job holds the success callback, which holds
  // the start-up command, which holds this handler; the scene's end must be able to end them all.
  std::shared_ptr<sdk::MainThreadQueue> _ownQueue;
  std::weak_ptr<sdk::MainThreadQueue> _mainThread;
  bool _queueGiven = false;
  eng::LifeToken _alive = eng::makeLifeToken();
};

}  // namespace Tarnwick::Services
