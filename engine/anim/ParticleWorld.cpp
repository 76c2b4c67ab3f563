#include "engine/anim/ParticleWorld.h"

#include "engine/anim/ParticleSystem.h"

namespace eng {

void ParticleWorld::animationStep(Scene& /*scene*/, float scaledDelta, float unscaledDelta) {
  systems_.forEach([&](ParticleSystem& p) {
    if (p.isActiveAndEnabled()) p.simulate(p.settings().unscaledTime ? unscaledDelta : scaledDelta);
  });
}

}  // namespace eng
