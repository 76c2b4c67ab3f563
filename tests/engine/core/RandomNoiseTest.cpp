// Random ranges (integer upper bound exclusive, float inclusive) and smooth noise.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/Noise.h"
#include "engine/core/Random.h"

TEST(Random, IntegerRangeExcludesUpperBoundAndCoversTheRest) {
  eng::Random rng(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = rng.range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 5u);
  EXPECT_EQ(rng.range(4, 4), 4);
  EXPECT_EQ(rng.range(5, 1), 5);
}

TEST(Random, FloatRangeStaysInsideBothBounds) {
  eng::Random rng(11);
  for (int i = 0; i < 2000; ++i) {
    float v = rng.range(1.5f, 2.5f);
    ASSERT_GE(v, 1.5f);
    ASSERT_LE(v, 2.5f);
  }
}

TEST(Random, SameSeedSameSequenceDifferentSeedDifferentSequence) {
  eng::Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 50; ++i) {
    const auto va = a.nextU32();
    EXPECT_EQ(va, b.nextU32());
    differs |= va != c.nextU32();
  }
  EXPECT_TRUE(differs);
}

TEST(Noise, IsInUnitRangeAndSmooth) {
  float previous = eng::perlinNoise(0.0f, 0.3f);
  float lo = 1.0f, hi = 0.0f;
  for (int i = 1; i < 4000; ++i) {
    const float x = static_cast<float>(i) * 0.01f;
    const float n = eng::perlinNoise(x, 0.3f);
    ASSERT_GE(n, 0.0f);
    ASSERT_LE(n, 1.0f);
    EXPECT_LT(std::abs(n - previous), 0.05f) << "jump at x=" << x;
    previous = n;
    lo = std::min(lo, n);
    hi = std::max(hi, n);
  }
  EXPECT_GT(hi - lo, 0.3f);  // not flat
  EXPECT_EQ(eng::perlinNoise(3.7f, 1.2f), eng::perlinNoise(3.7f, 1.2f));
}
