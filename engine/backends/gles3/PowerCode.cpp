#include "engine/backends/gles3/PowerCode.h"

#include <fmt/format.h>

#include <cmath>

namespace eng::render {

std::string powerFunction(const std::string& name, float power) {
  const std::string head = "float " + name + "(float x) {";
  const bool whole = std::isfinite(power) && power >= 0.0f && power <= static_cast<float>(kMostMultipliedPower) &&
                     std::floor(power) == power;
  // %.9g keeps every bit of a float, so the pow() fallback draws exactly what the uniform did.
  if (!whole) return fmt::format("{} return pow(x, {:.9g}); }}\n", head, power);
  auto n = static_cast<unsigned>(power);
  if (n == 0) return head + " return 1.0; }\n";
  std::string body = head + " float s0 = x;";
  std::string product;
  for (unsigned bit = 0; n != 0; ++bit, n >>= 1) {
    if (bit > 0) body += fmt::format(" float s{} = s{} * s{};", bit, bit - 1, bit - 1);
    if (n & 1u) product += (product.empty() ? "" : " * ") + fmt::format("s{}", bit);
  }
  return body + " return " + product + "; }\n";
}

}  // namespace eng::render
