// How the shop's two grids fit the screen: as many columns of fixed cells as the width takes (never
// fewer than two), the leftover width shared equally by the gaps, and smaller café cells on tall,
// narrow screens.
#pragma once

namespace eng::ui {
class GridLayout;
class RectTransform;
}  // namespace eng::ui

namespace Tarnwick::Views::Shop {

struct GridFit {
  int columns = 2;
  // Between cells and at both edges, in both directions; negative when two cells are wider than the
  // screen, so they overlap a little rather than leave it.
  int spacing = 0;
  bool operator==(const GridFit&) const = default;
};

// Columns n = max(floor(width / cellWidth), 2); spacing = int(width - cellWidth * n) / (n + 1), the
// integer division truncating toward zero.
GridFit FitGrid(float width, float cellWidth);

// The café cells' side: 450 on screens at least half as wide as they are tall, 380 on narrower ones.
float CafeCellSize(float aspect);

// The width of `rect` in reference units on the screen its canvas has now. Worked out from the
// canvas down, so a panel that has not been laid out yet (shown for the first time this frame) still
// gets its true width.
float WidthInUnits(const eng::ui::RectTransform& rect);
// Width over height of the screen of the canvas above `rect`.
float ScreenAspect(const eng::ui::RectTransform& rect);

// Sets the grid's columns and spacing for a container `width` units wide, from its cell width.
GridFit ApplyFit(eng::ui::GridLayout& grid, float width);

}  // namespace Tarnwick::Views::Shop
