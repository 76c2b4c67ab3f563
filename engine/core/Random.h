// Seedable random numbers with the ranges game designers expect: integer
// ranges exclude their upper bound, float ranges include it.
#pragma once

#include <cstdint>

namespace eng {

class Random {
 public:
  explicit Random(std::uint64_t seed = 0x853c49e6748fea9bULL) { setSeed(seed); }

  void setSeed(std::uint64_t seed);

  // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int range(int minInclusive, int maxExclusive);
  // A float in [minInclusive, maxInclusive] (bounds may come in either order).
  float range(float minInclusive, float maxInclusive);
  // A float in [0, 1].
  float value();

  // The raw 32-bit output; exposed so callers can derive their own streams.
  std::uint32_t nextU32();

 private:
  // PCG32: small, fast, and the same sequence on every platform, which
  // std::uniform_*_distribution does not promise.
  std::uint64_t state_ = 0;
  std::uint64_t increment_ = 0;
};

}  // namespace eng
