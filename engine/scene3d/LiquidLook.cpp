/*
 * Reads a liquid's fill, colours and surface slope out of a material's float and colour
 * properties.
 */
#include "engine/scene3d/LiquidLook.h"

#include <algorithm>
#include <glm/common.hpp>

#include "engine/core/Material.h"

namespace eng {

bool LiquidLook::isLiquid(const Material& material) { return material.hasFloat("_FillAmount"); }

LiquidLook LiquidLook::fromMaterial(const Material& material) {
  constexpr float kEmpty = 4.0f;
  constexpr float kFull = -4.75f;
  LiquidLook look;
  // The scale runs downwards over 8.75 units: an amount of -0.375 gives 4.375 / 8.75 = 0.5. A
  // missing amount reads as empty.
  look.fill = std::clamp((kEmpty - material.getFloat("_FillAmount", kEmpty)) / (kEmpty - kFull), 0.0f, 1.0f);
  const glm::vec4 main = material.color();
  // Each colour falls back on the one read before it, so the order of these three matters.
  look.tint = material.getColor("_Tint", main);
  look.tint2 = material.getColor("_Tint2", look.tint);
  look.topColor = material.getColor("_TopColor", look.tint2 * glm::vec4(1.15f, 1.15f, 1.15f, 1.0f));
  // The wobble is a small number (a few hundredths); this turns it into a visible slope.
  constexpr float kSlope = 6.0f;
  // 0.05 becomes a slope of 0.3; beyond about 0.133 the limit of 0.8 holds.
  look.wobble = glm::clamp(glm::vec2(material.getFloat("_WobbleX"), material.getFloat("_WobbleZ")) * kSlope,
                           glm::vec2(-0.8f), glm::vec2(0.8f));
  return look;
}

}  // namespace eng
