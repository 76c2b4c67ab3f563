// Easing curves (Robert Penner's equations): turn a tween's linear progress into eased progress,
// plus the curves' names as designer data spells them ("OutBack").
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace eng {

// Families of three in a fixed order: the names table and the tests walk them by index.
// clang-format off
enum class Ease : std::uint8_t {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};
// clang-format on
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// Eased progress at linear progress `t` (clamped to [0, 1]). Every curve maps 0 to 0 and 1 to 1;
// Back and Elastic overshoot on the way.
float applyEase(Ease ease, float t);

std::string_view easeName(Ease ease);
// The curve of that name (case as in the enum), or nothing for an unknown name.
std::optional<Ease> easeFromName(std::string_view name);

}  // namespace eng
