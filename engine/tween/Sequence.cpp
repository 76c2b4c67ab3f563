#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace eng {

bool Sequence::accepting(const char* what) const {
  if (!isRunning()) {
    log::warn("sequence {} ignored: the sequence has ended", what);
    return false;
  }
  if (locked_ || started() || elapsed() > 0.0 || parent()) {
    log::warn("sequence {} ignored: the sequence has started or sits in another sequence", what);
    return false;
  }
  return true;
}

bool Sequence::place(double at, TweenBase& step, const char* what) {
  if (!accepting(what)) return false;
  if (&step == this) {
    log::warn("sequence {} ignored: a sequence cannot contain itself", what);
    return false;
  }
  if (!step.isRunning() || step.started() || step.elapsed() > 0.0) {
    log::warn("sequence {} ignored: the step has already started or ended", what);
    return false;
  }
  if (step.parent()) {
    log::warn("sequence {} ignored: the step is already in a sequence", what);
    return false;
  }
  if (step.manager_ != manager()) {
    log::warn("sequence {} ignored: the step belongs to another scene's tweens", what);
    return false;
  }
  std::unique_ptr<TweenBase> owned = manager() ? manager()->detach(step) : nullptr;
  if (!owned) {
    log::warn("sequence {} ignored: the step is not a running animation of this scene", what);
    return false;
  }
  owned->parent_ = this;
  if (auto* nested = dynamic_cast<Sequence*>(owned.get())) nested->locked_ = true;
  lastStart_ = at;
  duration_ = std::max(duration_, at + owned->length());
  placeStep(Step{at, std::move(owned), nullptr});
  return true;
}

void Sequence::placeStep(Step step) {
  auto it = std::upper_bound(steps_.begin(), steps_.end(), step.at, [](double at, const Step& s) { return at < s.at; });
  steps_.insert(it, std::move(step));
}

void Sequence::append(TweenBase& step) { place(duration_, step, "append"); }

void Sequence::join(TweenBase& step) { place(lastStart_, step, "join"); }

void Sequence::insert(float atSeconds, TweenBase& step) {
  if (!(atSeconds >= 0.0f)) {
    log::warn("sequence insert at {} s: not a positive time; inserting at 0", atSeconds);
    atSeconds = 0.0f;
  }
  place(atSeconds, step, "insert");
}

void Sequence::appendInterval(float seconds) {
  if (!accepting("interval")) return;
  if (!(seconds >= 0.0f)) {
    log::warn("sequence interval of {} s ignored: not a positive time", seconds);
    return;
  }
  lastStart_ = duration_;
  duration_ += seconds;
}

void Sequence::appendCallback(std::function<void()> callback) {
  if (!accepting("callback")) return;
  lastStart_ = duration_;
  placeStep(Step{duration_, nullptr, std::move(callback)});
}

void Sequence::insertCallback(float atSeconds, std::function<void()> callback) {
  if (!accepting("callback")) return;
  if (!(atSeconds >= 0.0f)) {
    log::warn("sequence callback at {} s: not a positive time; inserting at 0", atSeconds);
    atSeconds = 0.0f;
  }
  lastStart_ = atSeconds;
  duration_ = std::max(duration_, static_cast<double>(atSeconds));
  placeStep(Step{atSeconds, nullptr, std::move(callback)});
}

bool Sequence::seek(double localSeconds) {
  locked_ = true;
  const double end = std::min(localSeconds, duration_);
  // Walk from one moment where a step starts or ends to the next, so that steps run in time
  // order and each begins only after those before it have finished (and set their end values).
  for (;;) {
    double next = end;
    for (const Step& s : steps_) {
      if (s.done()) continue;
      if (s.at > position_ && s.at < next) next = s.at;
      const double stepEnd = s.end();
      if (stepEnd > position_ && stepEnd < next) next = stepEnd;
    }
    // Locked, so the list cannot change under us; callbacks may still end this sequence.
    for (Step& s : steps_) {
      if (s.at > next + kEpsilon) break;
      if (s.done()) continue;
      if (s.node) {
        const double target = next - s.at - s.node->elapsed();
        s.node->advance(target > 0.0 ? target : 0.0);
      } else {
        s.fired = true;
        auto callback = std::move(s.callback);
        s.callback = nullptr;
        if (callback) callback();
      }
      if (!isRunning()) return false;
    }
    position_ = next;
    if (position_ >= end) break;
  }
  return position_ >= duration_ - kEpsilon;
}

void Sequence::onKilled() {
  for (Step& s : steps_) {
    if (s.node) s.node->kill();
    s.callback = nullptr;
  }
}

void Sequence::dropIfGone(const SceneObject* destroyed) {
  TweenBase::dropIfGone(destroyed);
  if (!isRunning()) return;
  for (Step& s : steps_)
    if (s.node) s.node->dropIfGone(destroyed);
}

}  // namespace eng
