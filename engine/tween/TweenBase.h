// What tweens and sequences share: the target they drive and die with, a delay, a clock (scaled
// or unscaled), a completion callback, and the life cycle run -> completed | killed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Ref.h"

namespace eng {

class Behaviour;
class Material;
class SceneObject;
class Sequence;
class TweenManager;

// The key that complete(target) and kill(target) match, and what the animation dies with.
struct TweenTarget {
  const void* key = nullptr;
  // Destroying this object kills the animation.
  SceneObject* owner = nullptr;
  Ref<SceneObject> ownerRef;
  // A behaviour's life token or a shared resource; the animation dies when it expires.
  std::weak_ptr<const void> life;
  bool hasLife = false;

  static TweenTarget of(SceneObject& object);
  static TweenTarget of(Behaviour& behaviour);
  static TweenTarget of(const std::shared_ptr<Material>& material, SceneObject& owner);

  bool alive() const { return (!owner || ownerRef) && (!hasLife || !life.expired()); }
};

class TweenBase {
 public:
  enum class State : std::uint8_t { Running, Completed, Killed };

  explicit TweenBase(TweenTarget target) : target_(std::move(target)) {}
  TweenBase(const TweenBase&) = delete;
  TweenBase& operator=(const TweenBase&) = delete;
  virtual ~TweenBase() = default;

  State state() const { return state_; }
  // Running includes waiting for the first pass or for the delay to pass.
  bool isRunning() const { return state_ == State::Running; }

  const void* target() const { return target_.key; }
  void setTargetKey(const void* key) { target_.key = key; }

  float delay() const { return static_cast<float>(delay_); }
  // Only before the animation starts and before it goes into a sequence (which has placed it by then).
  void setDelay(float seconds);
  // Unscaled animations ignore the time scale (pause menus); steps of a sequence follow the sequence.
  bool unscaledTime() const { return unscaled_; }
  void setUnscaledTime(bool unscaled) { unscaled_ = unscaled; }
  void setOnComplete(std::function<void()> callback) { onComplete_ = std::move(callback); }

  // Seconds after the delay until the end.
  virtual double duration() const = 0;
  // Delay plus duration: the room it takes in a sequence.
  double length() const { return delay_ + duration(); }
  // Seconds advanced so far, delay included.
  double elapsed() const { return elapsed_; }
  Sequence* parent() const { return parent_; }

  // Moves `seconds` on; on reaching the end it completes and fires its callback. A target that
  // has gone kills it instead, silently.
  void advance(double seconds);
  // Jumps to the end (through the delay, and through every step of a sequence) and fires the callbacks.
  void complete();
  // Stops where it is; no callbacks.
  void kill();
  // Kills it (and, in a sequence, each step) if its target is gone or is `destroyed`.
  virtual void dropIfGone(const SceneObject* destroyed);

  const LifeToken& lifeToken() const { return token_; }

 protected:
  // Once the delay is over: the moment to read start values.
  virtual void begin() {}
  // Shows the state `localSeconds` after the delay; true once that is the end.
  virtual bool seek(double localSeconds) = 0;
  virtual void onKilled() {}
  bool started() const { return started_; }
  TweenManager* manager() const { return manager_; }

  // Frame deltas summed in double drift by far less than this; a step this close to its end is done.
  static constexpr double kEpsilon = 1e-6;

 private:
  friend class Sequence;
  friend class TweenManager;

  void finish();

  TweenTarget target_;
  std::function<void()> onComplete_;
  double delay_ = 0.0;
  double elapsed_ = 0.0;
  std::uint64_t bornFrame_ = 0;
  TweenManager* manager_ = nullptr;
  Sequence* parent_ = nullptr;
  State state_ = State::Running;
  bool started_ = false;
  bool unscaled_ = false;
  LifeToken token_ = makeLifeToken();  // handles watch this
};

}  // namespace eng
