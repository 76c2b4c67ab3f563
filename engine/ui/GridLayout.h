// Arranges the active children of an element in a grid of equal cells: a fixed number of columns, filled
// left to right and top to bottom, with spacing between cells and padding inside the element's edges.
// The canvas applies it before laying out the children, so the children's own anchors are overwritten.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"

namespace eng::ui {

class GridLayout : public Behaviour {
 public:
  enum class Alignment { UpperLeft, UpperCenter, MiddleCenter };

  glm::vec2 cellSize() const { return cellSize_; }
  GridLayout& setCellSize(glm::vec2 size) {
    cellSize_ = size;
    return *this;
  }
  glm::vec2 spacing() const { return spacing_; }
  GridLayout& setSpacing(glm::vec2 spacing) {
    spacing_ = spacing;
    return *this;
  }
  int columns() const { return columns_; }
  // At least one column; fewer is taken as one.
  GridLayout& setColumns(int columns) {
    columns_ = columns < 1 ? 1 : columns;
    return *this;
  }
  // Left, bottom, right, top, in reference units.
  GridLayout& setPadding(glm::vec4 padding) {
    padding_ = padding;
    return *this;
  }
  GridLayout& setAlignment(Alignment alignment) {
    alignment_ = alignment;
    return *this;
  }

  // The top-left corner of cell `index`, relative to the element's top-left corner (y down, reference
  // units), for `count` cells in an element `size` units large.
  glm::vec2 cellCorner(int index, int count, glm::vec2 size) const;
  // Places the active children with a rectangle transform; `size` is this element's size in reference units.
  void arrange(glm::vec2 size) const;

 private:
  glm::vec2 cellSize_{100.0f, 100.0f};
  glm::vec2 spacing_{0.0f};
  glm::vec4 padding_{0.0f};
  int columns_ = 1;
  Alignment alignment_ = Alignment::UpperLeft;
};

}  // namespace eng::ui
