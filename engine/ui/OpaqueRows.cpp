#include "engine/ui/OpaqueRows.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace eng::ui {

RowSpan rowsLeftVisible(const std::vector<Rect>& opaque, glm::ivec2 screen) {
  RowSpan rows{0, std::max(0, screen.y)};
  const float width = static_cast<float>(screen.x), height = static_cast<float>(rows.top);
  // The rows each full-width rectangle covers entirely, as [low, high).
  std::vector<std::pair<int, int>> bands;
  for (const Rect& r : opaque) {
    if (!(r.min.x <= 0.0f && r.max.x >= width && r.min.y < r.max.y)) continue;  // NaN fails too
    const float low = std::ceil(std::max(r.min.y, 0.0f)), high = std::floor(std::min(r.max.y, height));
    if (high > low) bands.emplace_back(static_cast<int>(low), static_cast<int>(high));
  }
  // Bands chain: one that starts where another ends carries the edge on. Each pass moves an edge or
  // ends, so this stops after at most one pass per band.
  for (bool moved = true; moved && !rows.empty();) {
    moved = false;
    for (const auto& [low, high] : bands) {
      if (low <= rows.bottom && high > rows.bottom) rows.bottom = high, moved = true;
      if (high >= rows.top && low < rows.top) rows.top = low, moved = true;
    }
  }
  if (rows.empty()) rows.top = rows.bottom;
  return rows;
}

}  // namespace eng::ui
