// What the game's own ad network promotes: the shop's skins and cafés a new player does not start with,
// each with the picture the shop shows of it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/services/ads/HouseAdNetwork.h"

namespace Tarnwick::Scenes {

struct GameContent;

std::vector<Services::HouseCreative> HouseAdStock(const GameContent& content);

// The house network for a run with `seed`, stocked from the content and set up by its settings.
std::unique_ptr<Services::HouseAdNetwork> MakeHouseAdNetwork(const GameContent& content, std::uint64_t seed);

}  // namespace Tarnwick::Scenes
