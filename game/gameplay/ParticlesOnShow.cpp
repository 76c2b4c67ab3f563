#include "game/gameplay/ParticlesOnShow.h"

#include "engine/anim/ParticleSystem.h"

namespace Tarnwick::Behaviours {

void ParticlesOnShow::onEnable() {
  // A burst still flying from the last showing is cleared, so two quick rewards read as two bursts.
  for (eng::ParticleSystem* system : systems) {
    if (!system) continue;
    system->stop(true);
    system->play();
  }
}

}  // namespace Tarnwick::Behaviours
