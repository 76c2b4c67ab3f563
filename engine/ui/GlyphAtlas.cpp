#include "engine/ui/GlyphAtlas.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/GlyphOutline.h"

namespace eng::ui {

namespace {

constexpr int kGap = 2;  // clear texels between glyphs, so filtering never mixes two of them

}  // namespace

GlyphAtlas::GlyphAtlas(const Font& font, int pixelSize, int outlinePixels)
    : font_(font), pixelSize_(std::max(1, pixelSize)), outlinePixels_(std::max(0, outlinePixels)) {
  texture_.width = texture_.height = kInitialSize;
  // Coverage only, drawn as white with it for alpha: the vertex colour tints it. One byte a texel, not four.
  texture_.channels = 1;
  texture_.rgba.assign(static_cast<std::size_t>(kInitialSize * kInitialSize), 0);
  texture_.revision = 1;
}

bool GlyphAtlas::reserve(glm::ivec2 size, glm::ivec2& at) {
  for (;;) {
    if (cursor_.x + size.x + kGap > texture_.width) {
      cursor_ = {1, cursor_.y + shelfHeight_ + kGap};
      shelfHeight_ = 0;
    }
    if (size.x + kGap <= texture_.width && cursor_.y + size.y + kGap <= texture_.height) {
      at = cursor_;
      cursor_.x += size.x + kGap;
      shelfHeight_ = std::max(shelfHeight_, size.y);
      return true;
    }
    // Grow: width first while it is the smaller side, so rows stay long; existing texels keep their place.
    const bool wider = texture_.width <= texture_.height && texture_.width < kMaxSize;
    if (!wider && texture_.height >= kMaxSize) return false;
    const int w = wider ? texture_.width * 2 : texture_.width;
    const int h = wider ? texture_.height : texture_.height * 2;
    std::vector<std::uint8_t> grown(static_cast<std::size_t>(w * h), 0);
    for (int y = 0; y < texture_.height; ++y)
      std::copy_n(texture_.rgba.begin() + static_cast<std::ptrdiff_t>(y * texture_.width), texture_.width,
                  grown.begin() + static_cast<std::ptrdiff_t>(y * w));
    texture_.rgba = std::move(grown);
    texture_.width = w;
    texture_.height = h;
    ++texture_.revision;
    ++growths_;
  }
}

void GlyphAtlas::store(const Font::Bitmap& bitmap, GlyphImage& image) {
  if (bitmap.width <= 0 || bitmap.height <= 0) return;
  glm::ivec2 at;
  if (!reserve({bitmap.width, bitmap.height}, at)) {
    if (!reportedFull_)
      log::error("glyph atlas of {} at {} px is full; further characters are not drawn", font_.name(), pixelSize_);
    reportedFull_ = true;
    return;
  }
  for (int y = 0; y < bitmap.height; ++y)
    for (int x = 0; x < bitmap.width; ++x)
      texture_.rgba[static_cast<std::size_t>((at.y + y) * texture_.width + at.x + x)] =
          bitmap.coverage[static_cast<std::size_t>(y * bitmap.width + x)];
  image.atlasAt = at;
  image.size = {bitmap.width, bitmap.height};
  image.topLeft = {static_cast<float>(bitmap.left), static_cast<float>(bitmap.top)};
  ++texture_.revision;
}

const Glyph& GlyphAtlas::glyph(char32_t codepoint) {
  auto it = glyphs_.find(codepoint);
  if (it != glyphs_.end()) return it->second;
  Glyph g;
  const float px = static_cast<float>(pixelSize_);
  g.advance = font_.advance(codepoint, px);
  const Font::Bitmap bitmap = font_.rasterize(codepoint, px);
  store(bitmap, g.fill);
  if (outlinePixels_ > 0 && bitmap.width > 0) store(outlineOf(bitmap, outlinePixels_), g.outline);
  return glyphs_.emplace(codepoint, g).first->second;
}

Rect GlyphAtlas::uvOf(const GlyphImage& image) const {
  const float W = static_cast<float>(texture_.width), H = static_cast<float>(texture_.height);
  const float x0 = static_cast<float>(image.atlasAt.x), y0 = static_cast<float>(image.atlasAt.y);
  return Rect{{x0 / W, (y0 + static_cast<float>(image.size.y)) / H},
              {(x0 + static_cast<float>(image.size.x)) / W, y0 / H}};
}

}  // namespace eng::ui
