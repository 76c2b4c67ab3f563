#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/loc/Localization.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Painter.h"
#include "engine/ui/Utf8.h"

namespace eng::ui {

void Text::setText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  codepoints_ = decodeUtf8(text_);
}

std::optional<TextLayout> Text::layout(FontLibrary& fonts, const Rect& rect, float scale, int* pixelSize) const {
  const Font* font = fonts.font(style_);
  if (!font) return std::nullopt;
  int px = std::max(1, static_cast<int>(std::lround(fontSize_ * scale)));
  TextLayoutSettings settings{static_cast<float>(px), horizontal_, vertical_, wrap_, lineSpacing_};
  TextLayout out = layoutText(*font, codepoints_, rect, settings);
  auto overflows = [&rect](const TextLayout& l) {
    return l.size.x > rect.width() + 0.5f || l.size.y > rect.height() + 0.5f;
  };
  if (shrink_ && overflows(out)) {
    const int smallest = std::max(1, static_cast<int>(std::ceil(static_cast<float>(px) * minimumScale_)));
    // Wrapped text reflows as it shrinks, so the first guess may be too small a step; each try is smaller.
    while (overflows(out) && px > smallest) {
      const float fit = std::min(out.size.x > 0.0f ? rect.width() / out.size.x : 1.0f,
                                 out.size.y > 0.0f ? rect.height() / out.size.y : 1.0f);
      px = std::max(smallest, std::min(px - 1, static_cast<int>(std::floor(static_cast<float>(px) * fit))));
      settings.pixelSize = static_cast<float>(px);
      out = layoutText(*font, codepoints_, rect, settings);
    }
  }
  if (pixelSize) *pixelSize = px;
  return out;
}

float Text::preferredWidth(FontLibrary& fonts, float scale) const {
  const Font* font = fonts.font(style_);
  if (!font || scale <= 0.0f) return 0.0f;
  const float px = static_cast<float>(std::max(1, static_cast<int>(std::lround(fontSize_ * scale))));
  float widest = 0.0f;
  std::size_t start = 0;
  for (;;) {
    const std::size_t brk = codepoints_.find(U'\n', start);
    const std::u32string_view line =
        std::u32string_view(codepoints_)
            .substr(start, brk == std::u32string::npos ? std::u32string::npos : brk - start);
    widest = std::max(widest, measureLine(*font, line, px));
    if (brk == std::u32string::npos) break;
    start = brk + 1;
  }
  // Whole pixels, and room for the rim, so the text is never shrunk by its own measure.
  return (std::ceil(widest) + 2.0f) / scale + 2.0f * outlineWidth_;
}

void Text::draw(Painter& painter, FontLibrary& fonts, const Rect& rect, float scale) const {
  if (codepoints_.empty() || color_.w <= 0.0f) return;
  int px = 0;
  const auto laid = layout(fonts, rect, scale, &px);
  if (!laid || laid->glyphs.empty()) return;
  // The outline keeps its share of the font when the text shrinks.
  const float shrunk = static_cast<float>(px) / std::max(1.0f, fontSize_ * scale);
  const int outline = outlineWidth_ > 0.0f && outlineColor_.w > 0.0f
                          ? std::max(1, static_cast<int>(std::lround(outlineWidth_ * scale * shrunk)))
                          : 0;
  GlyphAtlas* atlas = fonts.atlas(style_, px, outline);
  if (!atlas) return;
  const Texture* texture = &atlas->texture();

  struct Placed {
    const Glyph* glyph;
    glm::vec2 pen;
  };
  std::vector<Placed> placed;
  placed.reserve(laid->glyphs.size());
  for (const PlacedGlyph& g : laid->glyphs) placed.push_back({&atlas->glyph(g.codepoint), glm::round(g.pen)});

  auto corners = [](const GlyphImage& image, glm::vec2 pen, glm::vec2(&p)[4]) {
    const glm::vec2 min = pen + glm::vec2(image.topLeft.x, image.topLeft.y - static_cast<float>(image.size.y));
    const glm::vec2 max = min + glm::vec2(image.size);
    p[0] = min, p[1] = {max.x, min.y}, p[2] = max, p[3] = {min.x, max.y};
  };
  auto uvs = [atlas](const GlyphImage& image, glm::vec2(&t)[4]) {
    const Rect uv = atlas->uvOf(image);
    t[0] = uv.min, t[1] = {uv.max.x, uv.min.y}, t[2] = uv.max, t[3] = {uv.min.x, uv.max.y};
  };
  glm::vec2 p[4], t[4];

  if (shadowColor_.w > 0.0f) {
    const glm::vec2 shift = glm::round(shadowOffset_ * scale * shrunk);
    glm::vec4 shade = shadowColor_;
    shade.w *= color_.w;
    for (const Placed& g : placed) {
      if (g.glyph->fill.size.x == 0) continue;
      corners(g.glyph->fill, g.pen + shift, p);
      uvs(g.glyph->fill, t);
      painter.quad(texture, p, t, shade);
    }
  }
  if (outline > 0) {
    glm::vec4 rim = outlineColor_;
    rim.w *= color_.w;
    for (const Placed& g : placed) {
      if (g.glyph->outline.size.x == 0) continue;
      corners(g.glyph->outline, g.pen, p);
      uvs(g.glyph->outline, t);
      painter.quad(texture, p, t, rim);
    }
  }
  const float top = laid->top, height = std::max(1.0f, laid->size.y);
  for (const Placed& g : placed) {
    if (g.glyph->fill.size.x == 0) continue;
    corners(g.glyph->fill, g.pen, p);
    uvs(g.glyph->fill, t);
    if (!gradient_) {
      painter.quad(texture, p, t, color_);
      continue;
    }
    glm::vec4 c[4];
    for (int i = 0; i < 4; ++i) {
      const float along = std::clamp((top - p[i].y) / height, 0.0f, 1.0f);
      c[i] = gradientTop_ + (gradientBottom_ - gradientTop_) * along;
      c[i].w *= color_.w;
    }
    painter.quad(texture, p, t, c);
  }
}

bool LocalizedText::refresh(const loc::Localization& localization) {
  if (translatedBy_ == &localization && translatedRevision_ == revision_ &&
      translatedLanguage_ == localization.revision())
    return false;
  translatedBy_ = &localization;
  translatedRevision_ = revision_;
  translatedLanguage_ = localization.revision();
  std::string shown = key_.empty() ? std::string() : localization.translate(key_, args_);
  if (shown == text_) return false;
  text_ = std::move(shown);
  return true;
}

}  // namespace eng::ui
