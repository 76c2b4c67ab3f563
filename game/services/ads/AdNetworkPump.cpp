/*
 * Passes each frame's unscaled time to the ad network, skipping frames without one.
 */
#include "game/services/ads/AdNetworkPump.h"

#include "engine/core/Time.h"
#include "game/services/ads/AdNetwork.h"

namespace Tarnwick::Services {

void AdNetworkPump::update() {
  if (network) network->Tick(time().unscaledDeltaTime());
}

}  // namespace Tarnwick::Services
