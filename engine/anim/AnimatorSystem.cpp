#include "engine/anim/AnimatorSystem.h"

#include "engine/anim/Animator.h"

namespace eng {

void AnimatorSystem::animationStep(Scene& /*scene*/, float scaledDelta, float unscaledDelta) {
  animators_.forEach([&](Animator& a) {
    if (a.isActiveAndEnabled()) a.step(a.unscaledTime() ? unscaledDelta : scaledDelta);
  });
}

}  // namespace eng
