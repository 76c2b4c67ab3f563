/*
 * Checks that int addition and multiplication clamp to INT_MIN or INT_MAX instead of overflowing,
 * and stay exact for results that fit.
 */
#include <gtest/gtest.h>

#include <climits>

#include "game/core/Saturating.h"

namespace Tarnwick {
namespace {

TEST(Saturating, HoldsAtTheEndsOfTheRangeAndIsExactInside) {
  struct Case {
    int a, b, sum, product;
  };
  const Case cases[] = {
      {2, 3, 5, 6},
      {INT_MAX, 1, INT_MAX, INT_MAX},
      {INT_MAX - 1, 1, INT_MAX, INT_MAX - 1},
      {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
      {INT_MIN, -1, INT_MIN, INT_MAX},
      {INT_MIN, 1, INT_MIN + 1, INT_MIN},
      {INT_MAX, -1, INT_MAX - 1, -INT_MAX},
      {-2, INT_MAX, INT_MAX - 2, INT_MIN},
      {0, INT_MIN, INT_MIN, 0},
  };
  // Both operand orders are checked, since the clamp must not depend on which side is large:
  // INT_MIN * -1 is one past INT_MAX, so it holds there.
  for (const Case& c : cases) {
    EXPECT_EQ(SaturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
    EXPECT_EQ(SaturatingAdd(c.b, c.a), c.sum) << c.b << " + " << c.a;
    EXPECT_EQ(SaturatingMultiply(c.a, c.b), c.product) << c.a << " * " << c.b;
    EXPECT_EQ(SaturatingMultiply(c.b, c.a), c.product) << c.b << " * " << c.a;
  }
}

}  // namespace
}  // namespace Tarnwick
