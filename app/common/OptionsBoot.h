// The boot the command line asks for, the same in both front ends: the folders and the seed, and the
// ad network --ads (or --test-ads) picks. The front end adds its own devices (haptics, audio, language).
#pragma once

#include <memory>
#include <optional>

#include "app/common/GameBoot.h"
#include "app/common/Options.h"
#include "game/services/ads/AdNetwork.h"

namespace app {

// With --ads house, the default, the boot makes the house network from the content it loads and the seed.
// The seed is --seed, else kHeadlessSeed; a window replaces the latter with ClockSeed().
// A bot never plays on the player's own progress: without --data-dir it gets a fresh folder under
// $TMPDIR (else /tmp), removed when the boot ends. Empty, with the reason logged, when that folder
// cannot be made: the run must not start on the player's folder instead.
std::optional<GameBootDef> GameBootDefFromOptions(const Options& options);

// The test ad network with --test-ads or --ads test; null without (the boot's own: the house network the
// definition asks for, or none with --ads none). The caller keeps it for
// longer than the boot it is handed to.
std::unique_ptr<Tarnwick::Services::AdNetwork> AdNetworkFromOptions(const Options& options);

}  // namespace app
