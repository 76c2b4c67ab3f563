// Gives the ad network its clock: each frame it hands the network the frame's real time, so a network's
// delayed reports arrive inside a frame, on the main thread, during the frame steps.
#pragma once

#include "engine/core/Behaviour.h"

namespace Tarnwick::Services {

class AdNetwork;

// The advertising service puts one on the composition root. Real time, because an ad plays on whatever the
// game's time scale is (a revive video is offered while the game runs at half speed).
class AdNetworkPump : public eng::Behaviour {
 public:
  // Null stops the pumping; the owner of the network clears it before the network goes.
  AdNetwork* network = nullptr;

  void update() override;
};

}  // namespace Tarnwick::Services
