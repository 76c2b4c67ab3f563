#include "game/shop/ShopGrid.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/RectTransform.h"

namespace Tarnwick::Views::Shop {

namespace {
// Far more columns than any screen holds; keeps a tiny or broken cell width from overflowing an int.
constexpr float kMostColumns = 10000.0f;
constexpr float kWidest = 1.0e9f;
constexpr float kCafeCellWide = 450.0f;
constexpr float kCafeCellNarrow = 380.0f;
constexpr float kNarrowAspect = 0.5f;
}  // namespace

GridFit FitGrid(float width, float cellWidth) {
  GridFit fit;
  if (!std::isfinite(width)) width = 0.0f;
  if (cellWidth > 0.0f && std::isfinite(cellWidth))
    fit.columns = static_cast<int>(std::clamp(std::floor(width / cellWidth), 2.0f, kMostColumns));
  else
    cellWidth = 0.0f;
  const float leftover = std::clamp(width - cellWidth * static_cast<float>(fit.columns), -kWidest, kWidest);
  fit.spacing = static_cast<int>(leftover) / (fit.columns + 1);
  return fit;
}

float CafeCellSize(float aspect) { return aspect >= kNarrowAspect ? kCafeCellWide : kCafeCellNarrow; }

float WidthInUnits(const eng::ui::RectTransform& rect) {
  const eng::ui::Canvas* canvas = eng::ui::Canvas::of(rect.object());
  if (!canvas) return rect.sizeDelta().x;
  std::vector<const eng::ui::RectTransform*> chain;
  for (const eng::SceneObject* o = &rect.object(); o && o->getBehaviour<eng::ui::Canvas>() != canvas; o = o->parent())
    if (const auto* rt = o->getBehaviour<eng::ui::RectTransform>()) chain.push_back(rt);
  const float scale = canvas->scaleFactor();
  eng::ui::Rect area{{0.0f, 0.0f}, canvas->screen().size};
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) area = (*it)->computeRect(area, scale);
  return scale > 0.0f ? area.width() / scale : 0.0f;
}

float ScreenAspect(const eng::ui::RectTransform& rect) {
  const eng::ui::Canvas* canvas = eng::ui::Canvas::of(rect.object());
  const glm::vec2 size = canvas ? canvas->screen().size : eng::ui::Canvas::kDefaultReferenceResolution;
  return size.y > 0.0f ? size.x / size.y : 1.0f;
}

GridFit ApplyFit(eng::ui::GridLayout& grid, float width) {
  const GridFit fit = FitGrid(width, grid.cellSize().x);
  grid.setColumns(fit.columns);
  grid.setSpacing(glm::vec2(static_cast<float>(fit.spacing)));
  return fit;
}

}  // namespace Tarnwick::Views::Shop
