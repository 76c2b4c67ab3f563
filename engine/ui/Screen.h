// The screen the interface is drawn on: its size in pixels and its safe area, the part that no notch,
// rounded corner or system bar covers (pixels, origin bottom-left).
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/Rect.h"

namespace eng::ui {

struct Screen {
  glm::vec2 size{540.0f, 960.0f};
  glm::vec4 safeArea{0.0f, 0.0f, 540.0f, 960.0f};  // x, y, width, height

  Rect safeRect() const { return Rect::fromPositionSize({safeArea.x, safeArea.y}, {safeArea.z, safeArea.w}); }
  bool operator==(const Screen&) const = default;

  // A usable screen from what a platform reported: a size below one pixel becomes one pixel, and a safe area
  // that is empty, not a number or reaches past the screen is cut to the screen (the whole screen when nothing
  // of it is left).
  static Screen make(glm::vec2 size, glm::vec4 safeArea);
};

}  // namespace eng::ui
