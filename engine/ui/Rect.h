// An axis-aligned rectangle in screen pixels (origin bottom-left): what the interface is laid out in.
#pragma once

#include <glm/vec2.hpp>

namespace eng::ui {

struct Rect {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};

  static Rect fromPositionSize(glm::vec2 position, glm::vec2 size) { return Rect{position, position + size}; }

  glm::vec2 size() const { return max - min; }
  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
  glm::vec2 center() const { return (min + max) * 0.5f; }
  // Edges included, so a tap exactly on a button's border still lands on it.
  bool contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  // The point at `normalized` (0,0 = bottom-left, 1,1 = top-right).
  glm::vec2 at(glm::vec2 normalized) const { return min + size() * normalized; }

  bool operator==(const Rect&) const = default;
};

}  // namespace eng::ui
