// Places the characters of a text in a rectangle: lines broken at '\n' (and, when wrapping, between words
// that would not fit), each line aligned left, centred or right, the block aligned top, middle or bottom.
#pragma once

#include <glm/vec2.hpp>
#include <string_view>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/Rect.h"

namespace eng::ui {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextLayoutSettings {
  float pixelSize = 32.0f;
  HorizontalAlign horizontal = HorizontalAlign::Center;
  VerticalAlign vertical = VerticalAlign::Middle;
  bool wrap = false;
  float lineSpacing = 1.0f;  // times the font's line height
};

struct PlacedGlyph {
  char32_t codepoint = 0;
  glm::vec2 pen{0.0f};  // where the glyph's origin sits on its baseline
  int line = 0;
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;  // spaces and line breaks are not kept
  std::vector<float> lineWidths;
  glm::vec2 size{0.0f};  // the widest line, and the block from the first line's ascent to the last one's descent
  float top = 0.0f;      // y of the block's upper edge
};

// The advance of a run of characters on one line, kerning included.
float measureLine(const Font& font, std::u32string_view line, float pixelSize);
TextLayout layoutText(const Font& font, std::u32string_view text, const Rect& area, const TextLayoutSettings& settings);

}  // namespace eng::ui
