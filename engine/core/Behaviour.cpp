#include "engine/core/Behaviour.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace eng {

Transform& Behaviour::transform() const { return object_->transform(); }
Scene& Behaviour::scene() const { return object_->scene(); }
Runtime& Behaviour::runtime() const { return object_->scene().runtime(); }
Time& Behaviour::time() const { return runtime().time(); }
Input& Behaviour::input() const { return runtime().input(); }
Random& Behaviour::random() const { return runtime().random(); }

void Behaviour::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (object_) scene().activityChanged();
  if (!object_ || !object_->activeInHierarchy() || !awoken_) return;
  if (enabled && !enabledCalled_) {
    enabledCalled_ = true;
    onEnable();
  } else if (!enabled && enabledCalled_) {
    enabledCalled_ = false;
    onDisable();
  }
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && awoken_ && object_->activeInHierarchy(); }

RoutineId Behaviour::startRoutine(Routine routine) {
  if (!object_->activeInHierarchy()) {
    log::warn("routine not started: object '{}' is inactive", object_->name());
    return 0;
  }
  return scene().routines().start(host(), std::move(routine), time().frameCount());
}

void Behaviour::stopRoutine(RoutineId id) {
  if (id != 0) scene().routines().stop(id);
}

void Behaviour::stopAllRoutines() { scene().routines().stopAll(host()); }

void Behaviour::registerInvokable(const std::string& name, std::function<void()> call) {
  invokables_[name] = std::move(call);
}

bool Behaviour::callInvokable(const std::string& name) {
  auto it = invokables_.find(name);
  if (it == invokables_.end()) return false;
  auto call = it->second;  // the call may register others
  call();
  return true;
}

void Behaviour::Host::runDelayedCall(const std::string& name) {
  if (!owner_.callInvokable(name)) log::warn("delayed call '{}' has nothing registered under that name", name);
}

void Behaviour::invoke(const std::string& name, float delaySeconds) {
  if (!invokables_.count(name)) {
    log::warn("cannot schedule '{}' on '{}': no such call", name, object_->name());
    return;
  }
  scene().delayedCalls().add(host(), name, delaySeconds, time().frameCount());
}

void Behaviour::cancelInvoke(const std::string& name) { scene().delayedCalls().cancel(host(), name); }
void Behaviour::cancelInvoke() { scene().delayedCalls().cancelAll(host()); }
bool Behaviour::isInvoking(const std::string& name) const { return scene().delayedCalls().pending(host(), name); }

}  // namespace eng
