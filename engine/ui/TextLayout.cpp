#include "engine/ui/TextLayout.h"

#include <algorithm>

namespace eng::ui {

float measureLine(const Font& font, std::u32string_view line, float pixelSize) {
  float width = 0.0f;
  for (std::size_t i = 0; i < line.size(); ++i) {
    width += font.advance(line[i], pixelSize);
    if (i + 1 < line.size()) width += font.kerning(line[i], line[i + 1], pixelSize);
  }
  return width;
}

namespace {

// Breaks one paragraph into lines no wider than `limit` where spaces allow; a word wider than the limit
// keeps a line of its own.
void wrapParagraph(const Font& font, std::u32string_view paragraph, float px, float limit,
                   std::vector<std::u32string_view>& lines) {
  std::size_t start = 0;
  while (start < paragraph.size()) {
    std::size_t end = start;  // end of the best break found so far
    std::size_t scan = start;
    while (scan < paragraph.size()) {
      std::size_t wordEnd = paragraph.find(U' ', scan);
      if (wordEnd == std::u32string_view::npos) wordEnd = paragraph.size();
      const float width = measureLine(font, paragraph.substr(start, wordEnd - start), px);
      if (width > limit && end > start) break;
      end = wordEnd;
      scan = wordEnd + 1;
      if (width > limit) break;
    }
    lines.push_back(paragraph.substr(start, end - start));
    start = end;
    while (start < paragraph.size() && paragraph[start] == U' ') ++start;
  }
}

}  // namespace

TextLayout layoutText(const Font& font, std::u32string_view text, const Rect& area, const TextLayoutSettings& s) {
  TextLayout out;
  const float px = s.pixelSize;
  std::vector<std::u32string_view> lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t brk = text.find(U'\n', start);
    const std::u32string_view paragraph =
        text.substr(start, brk == std::u32string_view::npos ? text.npos : brk - start);
    if (s.wrap && !paragraph.empty())
      wrapParagraph(font, paragraph, px, area.width(), lines);
    else
      lines.push_back(paragraph);
    if (brk == std::u32string_view::npos) break;
    start = brk + 1;
  }

  const float ascent = font.ascent(px), descent = font.descent(px);
  const float step = font.lineHeight(px) * s.lineSpacing;
  const float height = ascent - descent + step * static_cast<float>(lines.size() - 1);
  switch (s.vertical) {
    case VerticalAlign::Top:
      out.top = area.max.y;
      break;
    case VerticalAlign::Middle:
      out.top = area.center().y + height * 0.5f;
      break;
    case VerticalAlign::Bottom:
      out.top = area.min.y + height;
      break;
  }
  float widest = 0.0f;
  for (std::size_t l = 0; l < lines.size(); ++l) {
    const std::u32string_view line = lines[l];
    const float width = measureLine(font, line, px);
    out.lineWidths.push_back(width);
    widest = std::max(widest, width);
    float x = area.min.x;
    if (s.horizontal == HorizontalAlign::Center) x = area.center().x - width * 0.5f;
    if (s.horizontal == HorizontalAlign::Right) x = area.max.x - width;
    const float baseline = out.top - ascent - step * static_cast<float>(l);
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (line[i] != U' ') out.glyphs.push_back({line[i], {x, baseline}, static_cast<int>(l)});
      x += font.advance(line[i], px);
      if (i + 1 < line.size()) x += font.kerning(line[i], line[i + 1], px);
    }
  }
  out.size = {widest, height};
  return out;
}

}  // namespace eng::ui
