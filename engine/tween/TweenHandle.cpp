#include "engine/tween/TweenHandle.h"

#include "engine/core/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace eng {

TweenHandle::TweenHandle(Tween& tween) : tween_(&tween, tween.lifeToken()) {}

bool TweenHandle::isActive() const {
  const Tween* t = tween_.get();
  return t && t->isRunning();
}

TweenHandle& TweenHandle::setEase(Ease ease) {
  if (Tween* t = tween_.get()) t->setEase(ease);
  return *this;
}

TweenHandle& TweenHandle::setDelay(float seconds) {
  if (Tween* t = tween_.get()) t->setDelay(seconds);
  return *this;
}

TweenHandle& TweenHandle::setRelative(bool relative) {
  if (Tween* t = tween_.get()) t->setRelative(relative);
  return *this;
}

TweenHandle& TweenHandle::setUnscaledTime(bool unscaled) {
  if (Tween* t = tween_.get()) t->setUnscaledTime(unscaled);
  return *this;
}

TweenHandle& TweenHandle::setTarget(const void* key) {
  if (Tween* t = tween_.get()) t->setTargetKey(key);
  return *this;
}

TweenHandle& TweenHandle::onComplete(std::function<void()> callback) {
  if (Tween* t = tween_.get(); t && t->isRunning()) t->setOnComplete(std::move(callback));
  return *this;
}

void TweenHandle::complete() const {
  Tween* t = tween_.get();
  if (!t) return;
  if (t->parent()) {
    log::warn("complete() on a tween inside a sequence ignored: it completes with its sequence");
    return;
  }
  t->complete();
}

void TweenHandle::kill() const {
  if (Tween* t = tween_.get()) t->kill();
}

SequenceHandle::SequenceHandle(Sequence& sequence) : sequence_(&sequence, sequence.lifeToken()) {}

bool SequenceHandle::isActive() const {
  const Sequence* s = sequence_.get();
  return s && s->isRunning();
}

float SequenceHandle::duration() const {
  const Sequence* s = sequence_.get();
  return s ? static_cast<float>(s->duration()) : 0.0f;
}

Sequence* SequenceHandle::forStep(const char* what, TweenBase* step) const {
  Sequence* s = sequence_.get();
  if (!s) {
    log::warn("sequence {} ignored: the sequence has ended", what);
    return nullptr;
  }
  if (!step) {
    log::warn("sequence {} ignored: the step has ended", what);
    return nullptr;
  }
  return s;
}

SequenceHandle& SequenceHandle::append(const TweenHandle& step) {
  if (Sequence* s = forStep("append", step.get())) s->append(*step.get());
  return *this;
}

SequenceHandle& SequenceHandle::append(const SequenceHandle& step) {
  if (Sequence* s = forStep("append", step.get())) s->append(*step.get());
  return *this;
}

SequenceHandle& SequenceHandle::join(const TweenHandle& step) {
  if (Sequence* s = forStep("join", step.get())) s->join(*step.get());
  return *this;
}

SequenceHandle& SequenceHandle::join(const SequenceHandle& step) {
  if (Sequence* s = forStep("join", step.get())) s->join(*step.get());
  return *this;
}

SequenceHandle& SequenceHandle::insert(float atSeconds, const TweenHandle& step) {
  if (Sequence* s = forStep("insert", step.get())) s->insert(atSeconds, *step.get());
  return *this;
}

SequenceHandle& SequenceHandle::insert(float atSeconds, const SequenceHandle& step) {
  if (Sequence* s = forStep("insert", step.get())) s->insert(atSeconds, *step.get());
  return *this;
}

SequenceHandle& SequenceHandle::appendInterval(float seconds) {
  if (Sequence* s = sequence_.get()) s->appendInterval(seconds);
  return *this;
}

SequenceHandle& SequenceHandle::appendCallback(std::function<void()> callback) {
  if (Sequence* s = sequence_.get()) s->appendCallback(std::move(callback));
  return *this;
}

SequenceHandle& SequenceHandle::insertCallback(float atSeconds, std::function<void()> callback) {
  if (Sequence* s = sequence_.get()) s->insertCallback(atSeconds, std::move(callback));
  return *this;
}

SequenceHandle& SequenceHandle::setDelay(float seconds) {
  if (Sequence* s = sequence_.get()) s->setDelay(seconds);
  return *this;
}

SequenceHandle& SequenceHandle::setUnscaledTime(bool unscaled) {
  if (Sequence* s = sequence_.get()) s->setUnscaledTime(unscaled);
  return *this;
}

SequenceHandle& SequenceHandle::setTarget(const void* key) {
  if (Sequence* s = sequence_.get()) s->setTargetKey(key);
  return *this;
}

SequenceHandle& SequenceHandle::onComplete(std::function<void()> callback) {
  if (Sequence* s = sequence_.get(); s && s->isRunning()) s->setOnComplete(std::move(callback));
  return *this;
}

void SequenceHandle::complete() const {
  Sequence* s = sequence_.get();
  if (!s) return;
  if (s->parent()) {
    log::warn("complete() on a sequence inside another ignored: it completes with its parent");
    return;
  }
  s->complete();
}

void SequenceHandle::kill() const {
  if (Sequence* s = sequence_.get()) s->kill();
}

}  // namespace eng
