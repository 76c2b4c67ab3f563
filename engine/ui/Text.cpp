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
  measured_ = {};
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
  // A row of texts is arranged at every layout; its texts rarely change.
  if (measured_.font == font && measured_.fonts == &fonts && measured_.revision == fonts.revision() &&
      measured_.px == px)
    return measured(scale);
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
  measured_ = {&fonts, fonts.revision(), font, px, widest};
  return measured(scale);
}

float Text::measured(float scale) const {
  // Whole pixels, and room for the rim, so the text is never shrunk by its own measure.
  return (std::ceil(measured_.widest) + 2.0f) / scale + 2.0f * outlineWidth_;
}

namespace {

struct PlacedInAtlas {
  const Glyph* glyph;
  glm::vec2 pen;
};

// One glyph picture's quad: its corners on screen and in the atlas, in the same order.
struct GlyphQuad {
  glm::vec2 corners[4];
  glm::vec2 uvs[4];

  GlyphQuad(const GlyphAtlas& atlas, const GlyphImage& image, glm::vec2 pen) {
    const glm::vec2 min = pen + glm::vec2(image.topLeft.x, image.topLeft.y - static_cast<float>(image.size.y));
    const glm::vec2 max = min + glm::vec2(image.size);
    corners[0] = min, corners[1] = {max.x, min.y}, corners[2] = max, corners[3] = {min.x, max.y};
    const Rect uv = atlas.uvOf(image);
    uvs[0] = uv.min, uvs[1] = {uv.max.x, uv.min.y}, uvs[2] = uv.max, uvs[3] = {uv.min.x, uv.max.y};
  }
};

// Draws one layer of every glyph (the fill, or the rim around it) in one colour, moved by `shift`.
void paintLayer(Painter& painter, const GlyphAtlas& atlas, const std::vector<PlacedInAtlas>& placed,
                GlyphImage Glyph::*layer, glm::vec2 shift, const glm::vec4& colour) {
  for (const PlacedInAtlas& g : placed) {
    const GlyphImage& image = g.glyph->*layer;
    if (image.size.x == 0) continue;
    GlyphQuad q(atlas, image, g.pen + shift);
    painter.quad(&atlas.texture(), q.corners, q.uvs, colour);
  }
}

// The fill shaded from `topColour` at the text's top to `bottomColour` at its foot.
void paintGradientFill(Painter& painter, const GlyphAtlas& atlas, const std::vector<PlacedInAtlas>& placed, float top,
                       float height, const glm::vec4& topColour, const glm::vec4& bottomColour, float alpha) {
  for (const PlacedInAtlas& g : placed) {
    if (g.glyph->fill.size.x == 0) continue;
    GlyphQuad q(atlas, g.glyph->fill, g.pen);
    glm::vec4 c[4];
    for (int i = 0; i < 4; ++i) {
      const float along = std::clamp((top - q.corners[i].y) / height, 0.0f, 1.0f);
      c[i] = topColour + (bottomColour - topColour) * along;
      c[i].w *= alpha;
    }
    painter.quad(&atlas.texture(), q.corners, q.uvs, c);
  }
}

}  // namespace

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

  std::vector<PlacedInAtlas> placed;
  placed.reserve(laid->glyphs.size());
  for (const PlacedGlyph& g : laid->glyphs) placed.push_back({&atlas->glyph(g.codepoint), glm::round(g.pen)});

  if (shadowColor_.w > 0.0f) {
    glm::vec4 shade = shadowColor_;
    shade.w *= color_.w;
    paintLayer(painter, *atlas, placed, &Glyph::fill, glm::round(shadowOffset_ * scale * shrunk), shade);
  }
  if (outline > 0) {
    glm::vec4 rim = outlineColor_;
    rim.w *= color_.w;
    paintLayer(painter, *atlas, placed, &Glyph::outline, glm::vec2(0.0f), rim);
  }
  if (gradient_)
    paintGradientFill(painter, *atlas, placed, laid->top, std::max(1.0f, laid->size.y), gradientTop_, gradientBottom_,
                      color_.w);
  else
    paintLayer(painter, *atlas, placed, &Glyph::fill, glm::vec2(0.0f), color_);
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
