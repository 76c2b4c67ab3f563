// The knife skins as the designers list them in content/peelers.json, in shop order: how each one
// unlocks and what it looks like. Read and checked once at start-up.
#pragma once

#include <filesystem>
#include <vector>

#include "game/shop/PeelerSkin.h"
#include "game/shop/SkinLooks.h"

namespace Tarnwick {

struct PeelerCatalogue {
  std::vector<PeelerSkin> skins;
  // looks[i] is the look of skins[i].
  std::vector<SkinLook> looks;
};

// Reads `dir`/peelers.json for a game of `fruitKinds` fruit kinds. Throws eng::content::ContentError
// naming the field at fault: an unknown condition, a threshold out of range, a fruit the game lacks,
// a list out of shop order, two skins that would look the same, or a first skin that a new player
// would not own from the first shop opening.
PeelerCatalogue LoadPeelerCatalogue(const std::filesystem::path& dir, int fruitKinds);

}  // namespace Tarnwick
