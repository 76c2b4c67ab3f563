// Which rows of the screen still show the scene once the interface is drawn: opaque bands across the
// whole width (a banner strip along an edge, a full-screen panel) hide every row they cover, and the
// scene need not be drawn there.
#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "engine/ui/Rect.h"

namespace eng::ui {

// Pixel rows [bottom, top) of a screen, counted from its bottom edge.
struct RowSpan {
  int bottom = 0;
  int top = 0;
  bool empty() const { return top <= bottom; }
};

// The rows between the opaque bands that reach in from the bottom and the top edge of a `screen`
// (bands may touch or overlap one another); every row when none does. Only whole rows count: a
// rectangle's part row at either end still shows the scene beside it.
RowSpan rowsLeftVisible(const std::vector<Rect>& opaque, glm::ivec2 screen);

}  // namespace eng::ui
