// The scene's tweens and sequences, advanced once a frame in the animation pass. Usage:
//   tween::moveTo(fruit.transform(), {0, 2, 0}, 0.4f).setEase(Ease::OutBack).onComplete([&] { ... });
//   tween::sequence(scene).append(tween::scaleTo(t, 1.2f, 0.1f)).append(tween::scaleTo(t, 1.0f, 0.1f))
//       .appendInterval(0.5f).appendCallback([&] { ... });
//   tween::complete(scene, &fruit.transform());  // jump that target's tweens to their ends, callbacks fired
// Entry points live in Tweens.h; chaining in TweenHandle.h. Rules of the road:
//  - A tween reads its start value when it starts (after its delay) and lands exactly on its end.
//    The default ease is OutQuad.
//  - Something made during a frame first moves on the next animation pass, by that frame's delta;
//    a zero-length tween completes on that pass.
//  - Scaled time by default (time scale 0 freezes), unscaled with setUnscaledTime().
//  - Each animation has a target key (the Transform, Material, Image, or owner it drives) and dies,
//    silently, with what it is bound to: a destroyed object, a destroyed behaviour, a released material.
//  - complete(target) / kill(target) act on top-level animations whose key matches; tweens inside
//    a sequence go with their sequence (give the sequence a target with setTarget or an owner).
//  - Callbacks may start, complete and kill animations, this one included; what they start waits
//    for the next pass. Finished animations are freed after the pass; handles to them go inert.
#pragma once

#include <cstdint>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

#include "engine/core/SceneSystem.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenHandle.h"

namespace eng {

class Scene;
class Time;

class TweenManager final : public SceneSystem {
 public:
  TweenManager() = default;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;
  ~TweenManager() override;

  // The scene's manager, made on first use and tied to the scene's clock.
  static TweenManager& in(Scene& scene);

  // A tween of any value; see Tween for what `get` and `set` are asked.
  TweenHandle animate(TweenTarget target, Tween::Getter get, Tween::Setter set, glm::vec4 end, float duration);
  // An empty sequence; with an owner in `target` it dies with that owner.
  SequenceHandle sequence(TweenTarget target = {});

  // Each returns how many top-level animations it touched.
  int complete(const void* target);
  int kill(const void* target);
  int completeAll();
  int killAll();
  bool isTweening(const void* target) const;
  // Top-level animations still running (a sequence counts once).
  std::size_t activeCount() const;

  // One animation pass by hand; the frame calls animationStep.
  void step(float scaledDelta, float unscaledDelta);
  void animationStep(Scene& scene, float scaledDelta, float unscaledDelta) override;
  void onObjectDestroyed(SceneObject& object) override;

 private:
  friend class Sequence;

  // Hands over ownership of a top-level animation (to a sequence); null if it is not one of ours.
  std::unique_ptr<TweenBase> detach(TweenBase& node);
  void adopt(std::unique_ptr<TweenBase> node);
  void releaseFinished();

  const Time* clock_ = nullptr;
  std::vector<std::unique_ptr<TweenBase>> nodes_;     // top-level, in the order made; null once detached
  std::vector<std::unique_ptr<TweenBase>> finished_;  // freed after the pass, kept for its capacity
  std::uint64_t lastPassFrame_ = 0;
  bool inPass_ = false;
};

}  // namespace eng
