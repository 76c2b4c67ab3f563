// Handles to a tween or a sequence: chain its settings, complete or kill it. A handle does not
// keep its animation alive; once that has ended or been killed the handle is inert
// (isActive() is false and every call does nothing), so holding one past its end is safe.
#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace eng {

class Tween;
class TweenBase;
class Sequence;

class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(Tween& tween);

  // Running: waiting for its first frame or its delay, or moving.
  bool isActive() const;
  Tween* get() const { return tween_.get(); }

  TweenHandle& setEase(Ease ease);
  TweenHandle& setDelay(float seconds);
  TweenHandle& setRelative(bool relative = true);
  TweenHandle& setUnscaledTime(bool unscaled = true);
  // Changes the key that complete(target) and kill(target) match.
  TweenHandle& setTarget(const void* key);
  // Replaces the completion callback; it does not run if the tween is killed.
  TweenHandle& onComplete(std::function<void()> callback);

  void complete() const;
  void kill() const;

 private:
  Ref<Tween> tween_;
};

class SequenceHandle {
 public:
  SequenceHandle() = default;
  explicit SequenceHandle(Sequence& sequence);

  bool isActive() const;
  Sequence* get() const { return sequence_.get(); }
  // Seconds from the end of the sequence's delay to its end, as placed so far.
  float duration() const;

  SequenceHandle& append(const TweenHandle& step);
  SequenceHandle& append(const SequenceHandle& step);
  SequenceHandle& join(const TweenHandle& step);
  SequenceHandle& join(const SequenceHandle& step);
  SequenceHandle& insert(float atSeconds, const TweenHandle& step);
  SequenceHandle& insert(float atSeconds, const SequenceHandle& step);
  SequenceHandle& appendInterval(float seconds);
  SequenceHandle& appendCallback(std::function<void()> callback);
  SequenceHandle& insertCallback(float atSeconds, std::function<void()> callback);

  SequenceHandle& setDelay(float seconds);
  SequenceHandle& setUnscaledTime(bool unscaled = true);
  SequenceHandle& setTarget(const void* key);
  SequenceHandle& onComplete(std::function<void()> callback);

  void complete() const;
  void kill() const;

 private:
  // The sequence, or null (logging why) when it or the step has ended.
  Sequence* forStep(const char* what, TweenBase* step) const;

  Ref<Sequence> sequence_;
};

}  // namespace eng
