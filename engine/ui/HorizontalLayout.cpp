#include "engine/ui/HorizontalLayout.h"

#include <algorithm>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng::ui {

void HorizontalLayout::arrange(glm::vec2 size, FontLibrary& fonts, float scale) const {
  struct Cell {
    RectTransform* rect;
    float width;
    bool text;
  };
  std::vector<Cell> cells;
  float fixed = 0.0f, texts = 0.0f;
  for (const auto& child : object().children()) {
    if (!child->activeSelf()) continue;
    auto* rt = child->getBehaviour<RectTransform>();
    if (!rt) continue;
    const Text* text = fitTexts_ ? child->getBehaviour<Text>() : nullptr;
    const float width = text ? text->preferredWidth(fonts, scale) : rt->sizeDelta().x;
    cells.push_back({rt, width, text != nullptr});
    (text ? texts : fixed) += width;
  }
  if (cells.empty()) return;
  const float gaps = spacing_ * static_cast<float>(cells.size() - 1);
  // Too long a row narrows its texts, never the icons beside them.
  const float room = size.x - fixed - gaps;
  const float squeeze = texts > room && texts > 0.0f ? std::max(0.0f, room) / texts : 1.0f;
  float total = gaps;
  for (Cell& c : cells) {
    if (c.text) c.width *= squeeze;
    total += c.width;
  }
  float x = 0.0f;
  if (alignment_ == HorizontalAlign::Center) x = (size.x - total) * 0.5f;
  if (alignment_ == HorizontalAlign::Right) x = size.x - total;
  for (const Cell& c : cells) {
    RectTransform& rt = *c.rect;
    rt.setAnchorMin({0.0f, rt.anchorMin().y});
    rt.setAnchorMax({0.0f, rt.anchorMax().y});
    rt.setOffsetMin({x, rt.offsetMin().y});
    rt.setOffsetMax({x + c.width, rt.offsetMax().y});
    x += c.width + spacing_;
  }
}

}  // namespace eng::ui
