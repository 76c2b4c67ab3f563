// One café of the shop: what it costs, from which level it can be bought, the reward bonus it gives
// and what it puts in the scene (background picture, decoration, blender parts by CafeId).
#pragma once

#include <glm/vec3.hpp>
#include <string>

#include "engine/core/Template.h"

namespace Tarnwick {

// Sprites are named by their asset name until the user-interface layer resolves them.
struct CafeData {
  std::string Thumbnail;
  eng::Template Prefab;
  // Café 0 is owned by every player from the start; also the index of its blender base and button.
  int CafeId = 0;
  // 1-based level number from which the café can be bought.
  int RequiredLevel = 0;
  int Price = 0;
  // Added to every level reward while the café is in use.
  int BonusPercent = 0;
  std::string InGameSprite;
  glm::vec3 position{0.0f};
  glm::vec3 scale{0.0f};
};

}  // namespace Tarnwick
