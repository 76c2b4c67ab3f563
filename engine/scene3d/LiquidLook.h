// The look of a liquid surface (the blender's juice), read from its material's properties: how full
// it is, its colours bottom to top and at the surface, and how its surface slopes.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace eng {

class Material;

struct LiquidLook {
  float fill = 0.0f;  // 0 empty to 1 full
  glm::vec4 tint{1.0f};
  glm::vec4 tint2{1.0f};
  glm::vec4 topColor{1.0f};
  glm::vec2 wobble{0.0f};  // surface slope along world X and Z

  // "_FillAmount" runs from 4 (empty) to -4.75 (full); "_Tint"/"_Tint2" colour it bottom to top and
  // "_TopColor" colours its surface. Missing colours fall back to the main colour.
  static LiquidLook fromMaterial(const Material& material);
  // A material with a fill amount is drawn as a liquid, whatever its main colour's alpha.
  static bool isLiquid(const Material& material);
};

}  // namespace eng
