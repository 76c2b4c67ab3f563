// Arithmetic for the counters the save keeps (coins, levels, game and fruit counts): 32-bit, as the
// record has always stored them, and held at the ends of their range instead of wrapping, so a save at
// the top (hand-edited, or from a long life) stays at the top rather than turning negative.
#pragma once

#include <limits>

namespace Tarnwick {

constexpr int SaturatingAdd(int a, int b) {
  int sum = 0;
  if (__builtin_add_overflow(a, b, &sum))
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
  return sum;
}

constexpr int SaturatingMultiply(int a, int b) {
  int product = 0;
  if (__builtin_mul_overflow(a, b, &product))
    return (a < 0) == (b < 0) ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
  return product;
}

}  // namespace Tarnwick
