#include "engine/tween/Tween.h"

#include "engine/core/Log.h"

namespace eng {

Tween::Tween(TweenTarget target, Getter get, Setter set, glm::vec4 end, float duration)
    : TweenBase(std::move(target)), get_(std::move(get)), set_(std::move(set)), to_(end), duration_(duration) {
  if (!(duration_ >= 0.0)) {
    log::warn("tween duration {} is not a positive number; the tween will jump to its end", duration);
    duration_ = 0.0;
  }
}

void Tween::setRelative(bool relative) {
  if (started()) {
    log::warn("tween made relative after it started; ignored");
    return;
  }
  relative_ = relative;
}

void Tween::begin() {
  from_ = get_();
  if (relative_) to_ += from_;
}

bool Tween::seek(double localSeconds) {
  if (localSeconds >= duration_ - kEpsilon) {
    set_(to_);  // exactly the end, whatever the ease does near 1
    return true;
  }
  const float eased = applyEase(ease_, static_cast<float>(localSeconds / duration_));
  set_(from_ + (to_ - from_) * eased);
  return false;
}

}  // namespace eng
