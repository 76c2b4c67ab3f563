// How many pixels the 3D scene is drawn at on a screen: a player's choice (--render-scale), or by
// default full resolution up to about a phone's worth of pixels at the window's density and fewer
// beyond it, so a tall 1080x2340 phone shades the scene at the cost of a 540x1170 one. The interface
// is drawn at the screen's own pixels whatever this says.
#pragma once

#include <algorithm>
#include <cmath>
#include <glm/vec2.hpp>
#include <optional>

namespace app {

// The share of the screen's width and height the scene is drawn at when the player names none:
// 1 up to kSceneBudgetPixels, then the scale that keeps the scene near that many pixels, in steps of
// 0.05, never below 0.5 (below it the fruit's edges blur on any screen).
constexpr double kSceneBudgetPixels = 540.0 * 1170.0;
inline float defaultRenderScale(glm::ivec2 screen) {
  const double pixels = static_cast<double>(std::max(screen.x, 0)) * static_cast<double>(std::max(screen.y, 0));
  if (pixels <= kSceneBudgetPixels) return 1.0f;
  // Rounded to a step so a window dragged a few pixels wider keeps its target.
  const double stepped = std::round(std::sqrt(kSceneBudgetPixels / pixels) * 20.0) / 20.0;
  return static_cast<float>(std::clamp(stepped, 0.5, 1.0));
}

// The player's scale when one was given, else the default for `screen`. A scaled scene has no samples
// of its own, so a player who asked for anti-aliasing (`msaa` samples) gets the scene at full resolution.
inline float renderScaleFor(std::optional<float> asked, glm::ivec2 screen, int msaa = 0) {
  if (asked) return *asked;
  return msaa > 0 ? 1.0f : defaultRenderScale(screen);
}

}  // namespace app
