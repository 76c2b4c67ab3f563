// The café catalogue in shop order; lookups go by CafeId, not by position.
#pragma once

#include <vector>

#include "game/shop/CafeData.h"

namespace Tarnwick {

struct CafeListData {
  std::vector<CafeData> Cafes;
};

}  // namespace Tarnwick
