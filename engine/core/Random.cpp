#include "engine/core/Random.h"

namespace eng {

void Random::setSeed(std::uint64_t seed) {
  state_ = 0;
  increment_ = (seed << 1u) | 1u;
  nextU32();
  state_ += seed ^ 0xda3e39cb94b95bdbULL;
  nextU32();
}

std::uint32_t Random::nextU32() {
  std::uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + increment_;
  auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rot = static_cast<std::uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // Lemire's multiply-shift keeps the draw unbiased enough for gameplay without a retry loop.
  const std::uint64_t scaled = (static_cast<std::uint64_t>(nextU32()) * span) >> 32u;
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(scaled));
}

float Random::value() {
  // 24 bits map exactly onto floats; dividing by 2^24 - 1 makes 1.0 reachable.
  return static_cast<float>(nextU32() >> 8u) / 16777215.0f;
}

float Random::range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * value();
}

}  // namespace eng
