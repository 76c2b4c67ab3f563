// Lines up the active children of an element from left to right with spacing between them, the row
// aligned left, centred or right. With fitting on, a child that shows a text is as wide as its text, so an
// icon and a label stay together whatever the language; the row never grows past the element, its texts
// are narrowed instead (and shrink if they may). Heights and vertical anchors are the children's own.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/ui/TextLayout.h"

namespace eng::ui {

class FontLibrary;

class HorizontalLayout : public Behaviour {
 public:
  float spacing() const { return spacing_; }
  HorizontalLayout& setSpacing(float spacing) {
    spacing_ = spacing;
    return *this;
  }
  HorizontalLayout& setAlignment(HorizontalAlign alignment) {
    alignment_ = alignment;
    return *this;
  }
  HorizontalLayout& setFitTexts(bool fit) {
    fitTexts_ = fit;
    return *this;
  }

  // `size` is this element's size in reference units; a reference unit is `scale` pixels.
  void arrange(glm::vec2 size, FontLibrary& fonts, float scale) const;

 private:
  float spacing_ = 8.0f;
  HorizontalAlign alignment_ = HorizontalAlign::Center;
  bool fitTexts_ = true;
};

}  // namespace eng::ui
