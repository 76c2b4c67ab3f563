// Replays particle effects from their start each time its object is shown: the scene restarts an
// effect by hiding and showing the object that stands for it (the prize pop-up, the death effect).
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"

namespace eng {
class ParticleSystem;
}

namespace Tarnwick::Behaviours {

class ParticlesOnShow : public eng::Behaviour {
 public:
  // Systems anywhere in the scene, not only under this object: the coin burst flies in front of the
  // camera while the prize it belongs to is a piece of the interface.
  std::vector<eng::ParticleSystem*> systems;

  void onEnable() override;
};

}  // namespace Tarnwick::Behaviours
