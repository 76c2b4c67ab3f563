#include "engine/tween/Ease.h"

#include <array>
#include <cmath>

namespace eng {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;  // about 10% overshoot
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElastic = 2.0f * kPi / 3.0f;
constexpr float kElasticInOut = 2.0f * kPi / 4.5f;

float outBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// In the enum's order, which easeFromName relies on.
// clang-format off
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InBack", "OutBack", "InOutBack",
    "InElastic", "OutElastic", "InOutElastic",
    "InBounce", "OutBounce", "InOutBounce",
};
// clang-format on

}  // namespace

float applyEase(Ease ease, float t) {
  t = t > 0.0f ? (t < 1.0f ? t : 1.0f) : 0.0f;
  const float u = 1.0f - t;
  switch (ease) {
    case Ease::Linear:
      return t;

    case Ease::InSine:
      return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine:
      return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1.0f) / 2.0f;

    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1.0f - u * u;
    case Ease::InOutQuad:
      return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;

    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1.0f - u * u * u;
    case Ease::InOutCubic:
      return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;

    case Ease::InQuart:
      return t * t * t * t;
    case Ease::OutQuart:
      return 1.0f - u * u * u * u;
    case Ease::InOutQuart:
      return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 4.0f) / 2.0f;

    case Ease::InQuint:
      return t * t * t * t * t;
    case Ease::OutQuint:
      return 1.0f - u * u * u * u * u;
    case Ease::InOutQuint:
      return t < 0.5f ? 16.0f * t * t * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 5.0f) / 2.0f;

    // The exponential curves never reach their ends on their own: pin them.
    case Ease::InExpo:
      return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo:
      return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      if (t == 0.0f || t == 1.0f) return t;
      return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;

    case Ease::InCirc:
      return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc:
      return std::sqrt(1.0f - u * u);
    case Ease::InOutCirc:
      return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                      : (std::sqrt(1.0f - std::pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) / 2.0f;

    case Ease::InBack:
      return (kBack + 1.0f) * t * t * t - kBack * t * t;
    case Ease::OutBack:
      return 1.0f - (kBack + 1.0f) * u * u * u + kBack * u * u;
    case Ease::InOutBack: {
      const float s = 2.0f * t;
      if (t < 0.5f) return s * s * ((kBackInOut + 1.0f) * s - kBackInOut) / 2.0f;
      const float r = s - 2.0f;
      return (r * r * ((kBackInOut + 1.0f) * r + kBackInOut) + 2.0f) / 2.0f;
    }

    case Ease::InElastic:
      if (t == 0.0f || t == 1.0f) return t;
      return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElastic);
    case Ease::OutElastic:
      if (t == 0.0f || t == 1.0f) return t;
      return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * kElastic) + 1.0f;
    case Ease::InOutElastic:
      if (t == 0.0f || t == 1.0f) return t;
      return t < 0.5f
                 ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * kElasticInOut)) / 2.0f
                 : std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * kElasticInOut) / 2.0f + 1.0f;

    case Ease::InBounce:
      return 1.0f - outBounce(u);
    case Ease::OutBounce:
      return outBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1.0f - outBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + outBounce(2.0f * t - 1.0f)) / 2.0f;
  }
  return t;
}

std::string_view easeName(Ease ease) {
  const auto index = static_cast<std::size_t>(ease);
  return index < kNames.size() ? kNames[index] : std::string_view("Linear");
}

std::optional<Ease> easeFromName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<Ease>(i);
  return std::nullopt;
}

}  // namespace eng
