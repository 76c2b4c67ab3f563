// The glyphs of one font at one pixel size, rasterised into a texture as texts first ask for them. With
// an outline width, each glyph also gets a grown copy that is drawn behind it in the outline colour.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <unordered_map>

#include "engine/ui/DrawList.h"
#include "engine/ui/Font.h"
#include "engine/ui/Rect.h"

namespace eng::ui {

struct GlyphImage {
  glm::ivec2 atlasAt{0};    // top-left texel in the atlas
  glm::ivec2 size{0};       // texels; zero for a glyph with nothing to draw
  glm::vec2 topLeft{0.0f};  // relative to the pen on the baseline, y up
};

struct Glyph {
  GlyphImage fill;
  GlyphImage outline;
  float advance = 0.0f;
};

class GlyphAtlas {
 public:
  GlyphAtlas(const Font& font, int pixelSize, int outlinePixels);

  int pixelSize() const { return pixelSize_; }
  int outlinePixels() const { return outlinePixels_; }
  const Font& font() const { return font_; }

  // The glyph, rasterised on first use. When the atlas cannot hold more the glyph is left empty (logged once).
  const Glyph& glyph(char32_t codepoint);
  // Texture coordinates of an image in the atlas as it is now; uv.min is its bottom-left corner.
  Rect uvOf(const GlyphImage& image) const;
  const Texture& texture() const { return texture_; }
  // How often the texture grew; coordinates handed out before a growth are stale.
  unsigned growths() const { return growths_; }

  static constexpr int kInitialSize = 256;
  static constexpr int kMaxSize = 2048;

 private:
  bool reserve(glm::ivec2 size, glm::ivec2& at);
  void store(const Font::Bitmap& bitmap, GlyphImage& image);

  const Font& font_;
  int pixelSize_;
  int outlinePixels_;
  Texture texture_;
  std::unordered_map<char32_t, Glyph> glyphs_;
  glm::ivec2 cursor_{1, 1};
  int shelfHeight_ = 0;
  unsigned growths_ = 0;
  bool reportedFull_ = false;
};

}  // namespace eng::ui
