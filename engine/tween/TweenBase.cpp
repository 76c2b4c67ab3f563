#include "engine/tween/TweenBase.h"

#include <cmath>
#include <limits>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Material.h"
#include "engine/core/SceneObject.h"

namespace eng {

TweenTarget TweenTarget::of(SceneObject& object) {
  TweenTarget t;
  t.key = &object;
  t.owner = &object;
  t.ownerRef = object.ref();
  return t;
}

TweenTarget TweenTarget::of(Behaviour& behaviour) {
  // The behaviour's token is dropped before its object is freed, so it alone says whether it is there.
  TweenTarget t;
  t.key = &behaviour;
  t.life = behaviour.lifeToken();
  t.hasLife = true;
  return t;
}

TweenTarget TweenTarget::of(const std::shared_ptr<Material>& material, SceneObject& owner) {
  TweenTarget t = of(owner);
  t.key = material.get();
  t.life = material;
  t.hasLife = true;
  return t;
}

void TweenBase::setDelay(float seconds) {
  if (parent_) {
    log::warn("tween delay ignored: set it before adding the tween to a sequence");
    return;
  }
  if (started_) {
    log::warn("tween delay ignored: the tween has already started");
    return;
  }
  if (!(seconds >= 0.0f)) {
    log::warn("tween delay {} is not a positive number; using 0", seconds);
    seconds = 0.0f;
  }
  delay_ = seconds;
}

void TweenBase::advance(double seconds) {
  if (state_ != State::Running) return;
  if (!target_.alive()) {
    kill();
    return;
  }
  if (!(seconds > 0.0)) seconds = 0.0;  // also NaN
  elapsed_ += seconds;
  if (elapsed_ < delay_ - kEpsilon) return;
  if (!started_) {
    started_ = true;
    begin();
    if (state_ != State::Running) return;
  }
  const double local = elapsed_ > delay_ ? elapsed_ - delay_ : 0.0;
  // A callback inside seek (a sequence's) may have completed or killed this already.
  if (seek(local) && state_ == State::Running) finish();
}

void TweenBase::complete() {
  if (state_ != State::Running) return;
  advance(std::numeric_limits<double>::infinity());
}

void TweenBase::kill() {
  if (state_ != State::Running) return;
  state_ = State::Killed;
  onComplete_ = nullptr;
  onKilled();
}

void TweenBase::dropIfGone(const SceneObject* destroyed) {
  if (state_ == State::Running && ((destroyed && target_.owner == destroyed) || !target_.alive())) kill();
}

void TweenBase::finish() {
  state_ = State::Completed;
  // Moved out first: the callback runs once even if it completes this again, and may replace things freely.
  auto callback = std::move(onComplete_);
  onComplete_ = nullptr;
  if (callback) callback();
}

}  // namespace eng
