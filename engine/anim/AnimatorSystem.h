// Advances every awake animator of a scene once a frame, in the animation pass, in the order the
// animators woke. Scaled time unless an animator asks for unscaled time.
#pragma once

#include "engine/anim/StepList.h"
#include "engine/core/SceneSystem.h"

namespace eng {

class Animator;

class AnimatorSystem final : public SceneSystem {
 public:
  void add(Animator& animator) { animators_.add(animator); }
  void remove(Animator& animator) { animators_.remove(animator); }
  std::size_t size() const { return animators_.size(); }

  void animationStep(Scene& scene, float scaledDelta, float unscaledDelta) override;

 private:
  StepList<Animator> animators_;
};

}  // namespace eng
