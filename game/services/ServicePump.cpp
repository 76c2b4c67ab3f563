#include "game/services/ServicePump.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/core/GameRoot.h"

namespace Tarnwick::Services {

ServicePump* ServicePump::On(GameRoot* root) {
  if (!root) return nullptr;
  ServicePump* pump = root->object().getBehaviour<ServicePump>();
  return pump ? pump : &root->object().addBehaviour<ServicePump>();
}

void ServicePump::Add(std::weak_ptr<sdk::MainThreadQueue> queue) { _queues.push_back(std::move(queue)); }

void ServicePump::AddTick(std::weak_ptr<const void> owner, Tick tick) {
  _ticks.emplace_back(std::move(owner), std::move(tick));
}

void ServicePump::update() { Pump(time().unscaledDeltaTime()); }

void ServicePump::Pump(double realSeconds) {
  std::erase_if(_queues, [](const auto& q) { return q.expired(); });
  std::erase_if(_ticks, [](const auto& t) { return t.first.expired(); });
  _mainThread->drain();
  // Copies: a job may register more.
  auto queues = _queues;
  for (auto& weak : queues)
    if (auto queue = weak.lock()) queue->drain();
  auto ticks = _ticks;
  for (auto& [owner, tick] : ticks)
    if (!owner.expired()) tick(realSeconds);
}

}  // namespace Tarnwick::Services
