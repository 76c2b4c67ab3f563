// Once per frame, on the main thread, runs what the services' back ends handed over from their worker
// threads and gives the back ends their share of real time (upload back-off, reminder delivery).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/core/Behaviour.h"
#include "sdk/core/MainThreadQueue.h"

namespace Tarnwick {
class GameRoot;
}

namespace Tarnwick::Services {

// Lives on the composition root, so it runs as long as the game scene. The services register with it;
// it holds them weakly, so a service that goes first simply stops being pumped.
class ServicePump : public eng::Behaviour {
 public:
  using Tick = std::function<void(double realSeconds)>;

  // The pump on `root`, added the first time; null without a root (the caller then pumps by hand).
  static ServicePump* On(GameRoot* root);

  // The scene's own queue, drained first. It lives as long as the pump, so jobs still waiting in it when
  // the scene ends go with the scene (a job that holds a callback may be what keeps its caller alive).
  const std::shared_ptr<sdk::MainThreadQueue>& MainThread() const { return _mainThread; }
  void Add(std::weak_ptr<sdk::MainThreadQueue> queue);
  // `owner` going away ends the ticks.
  void AddTick(std::weak_ptr<const void> owner, Tick tick);

  // One object of type T for every service of this scene, made by `make` the first time it is asked for.
  template <typename T, typename Make>
  std::shared_ptr<T> Shared(Make make) {
    auto& slot = _shared[std::type_index(typeid(T))];
    if (!slot) slot = make();
    return std::static_pointer_cast<T>(slot);
  }

  void update() override;
  // The frame step itself, for callers without a running scene.
  void Pump(double realSeconds);

 private:
  std::shared_ptr<sdk::MainThreadQueue> _mainThread = std::make_shared<sdk::MainThreadQueue>();
  std::vector<std::weak_ptr<sdk::MainThreadQueue>> _queues;
  std::vector<std::pair<std::weak_ptr<const void>, Tick>> _ticks;
  std::map<std::type_index, std::shared_ptr<void>> _shared;
};

}  // namespace Tarnwick::Services
