#include "engine/ui/Screen.h"

#include <algorithm>
#include <cmath>

namespace eng::ui {

Screen Screen::make(glm::vec2 size, glm::vec4 safeArea) {
  Screen s;
  auto finiteOr = [](float v, float fallback) { return std::isfinite(v) ? v : fallback; };
  s.size = {std::max(1.0f, finiteOr(size.x, 1.0f)), std::max(1.0f, finiteOr(size.y, 1.0f))};
  const float x0 = std::clamp(finiteOr(safeArea.x, 0.0f), 0.0f, s.size.x);
  const float y0 = std::clamp(finiteOr(safeArea.y, 0.0f), 0.0f, s.size.y);
  const float x1 = std::clamp(finiteOr(safeArea.x + safeArea.z, s.size.x), 0.0f, s.size.x);
  const float y1 = std::clamp(finiteOr(safeArea.y + safeArea.w, s.size.y), 0.0f, s.size.y);
  if (x1 - x0 < 1.0f || y1 - y0 < 1.0f)
    s.safeArea = {0.0f, 0.0f, s.size.x, s.size.y};
  else
    s.safeArea = {x0, y0, x1 - x0, y1 - y0};
  return s;
}

}  // namespace eng::ui
