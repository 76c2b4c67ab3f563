// Keeps a burst that flies in front of the camera over the interface element it belongs to: the coin
// burst is seen on the prize pop-up however the screen's shape and safe area move the interface.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"

namespace eng {
class ParticleSystem;
}

namespace Tarnwick::Behaviours {

class BurstOverElement : public eng::Behaviour {
 public:
  // Each stays at the depth in front of the camera it was built at; only where it is seen moves.
  std::vector<eng::ParticleSystem*> systems;

  void onEnable() override;
  void update() override;

 private:
  // Nothing moves until the element has been laid out on the screen.
  void Place();
};

}  // namespace Tarnwick::Behaviours
