#include "engine/ui/GridLayout.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {

glm::vec2 GridLayout::cellCorner(int index, int count, glm::vec2 size) const {
  const int used = std::max(1, std::min(columns_, count));
  const int rows = count <= 0 ? 0 : (count + columns_ - 1) / columns_;
  const glm::vec2 block(
      static_cast<float>(used) * cellSize_.x + static_cast<float>(used - 1) * spacing_.x,
      static_cast<float>(rows) * cellSize_.y + static_cast<float>(std::max(0, rows - 1)) * spacing_.y);
  const glm::vec2 inner(size.x - padding_.x - padding_.z, size.y - padding_.y - padding_.w);
  glm::vec2 start(padding_.x, padding_.w);
  if (alignment_ != Alignment::UpperLeft) start.x += (inner.x - block.x) * 0.5f;
  if (alignment_ == Alignment::MiddleCenter) start.y += (inner.y - block.y) * 0.5f;
  const int column = index % columns_, row = index / columns_;
  return start + glm::vec2(static_cast<float>(column) * (cellSize_.x + spacing_.x),
                           static_cast<float>(row) * (cellSize_.y + spacing_.y));
}

void GridLayout::arrange(glm::vec2 size) const {
  std::vector<RectTransform*> cells;
  for (const auto& child : object().children())
    if (child->activeSelf())
      if (auto* rt = child->getBehaviour<RectTransform>()) cells.push_back(rt);
  const int count = static_cast<int>(cells.size());
  for (int i = 0; i < count; ++i) {
    const glm::vec2 corner = cellCorner(i, count, size);
    RectTransform& rt = *cells[static_cast<std::size_t>(i)];
    rt.setAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    rt.setOffsetMin({corner.x, -corner.y - cellSize_.y});
    rt.setOffsetMax({corner.x + cellSize_.x, -corner.y});
  }
}

}  // namespace eng::ui
