#include "engine/ui/Font.h"

#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

// The implementation is compiled here with internal linkage, so the engine needs no extra library and
// cannot clash with another copy.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wcast-qual"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace eng::ui {

namespace {
// Larger files are not fonts we ship; refusing them keeps a wrong path from eating memory.
constexpr std::uintmax_t kMaxFontBytes = 64u * 1024u * 1024u;
}  // namespace

struct Font::Impl {
  std::vector<unsigned char> bytes;
  stbtt_fontinfo info{};
};

Font::Font(std::unique_ptr<Impl> impl, std::string name) : impl_(std::move(impl)), name_(std::move(name)) {
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&impl_->info, &ascent, &descent, &gap);
  ascent_ = static_cast<float>(ascent);
  descent_ = static_cast<float>(descent);
  lineGap_ = static_cast<float>(gap);
  unitsToEm_ = stbtt_ScaleForMappingEmToPixels(&impl_->info, 1.0f);
}

Font::~Font() = default;

std::unique_ptr<Font> Font::load(const std::filesystem::path& file) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  if (ec) {
    log::error("font '{}' cannot be read: {}", file.string(), ec.message());
    return nullptr;
  }
  if (size > kMaxFontBytes) {
    log::error("font '{}' is {} bytes, more than any font we use; not loaded", file.string(), size);
    return nullptr;
  }
  std::ifstream in(file, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) {
    log::error("font '{}' cannot be read", file.string());
    return nullptr;
  }
  return fromBytes(std::move(bytes), file.filename().string());
}

std::unique_ptr<Font> Font::fromBytes(std::vector<unsigned char> bytes, std::string name) {
  auto impl = std::make_unique<Impl>();
  impl->bytes = std::move(bytes);
  // stb_truetype trusts the tables it is given; check the offset table's size before handing them over.
  const int offset = impl->bytes.size() >= 12 ? stbtt_GetFontOffsetForIndex(impl->bytes.data(), 0) : -1;
  if (offset < 0 || !stbtt_InitFont(&impl->info, impl->bytes.data(), offset)) {
    log::error("font '{}' is not a TrueType font", name);
    return nullptr;
  }
  return std::unique_ptr<Font>(new Font(std::move(impl), std::move(name)));
}

int Font::glyphIndex(char32_t codepoint) const {
  auto it = glyphs_.find(codepoint);
  if (it != glyphs_.end()) return it->second;
  const int index = stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codepoint));
  glyphs_.emplace(codepoint, index);
  return index;
}

float Font::advance(char32_t codepoint, float pixelSize) const {
  const int glyph = glyphIndex(codepoint);
  auto it = advances_.find(glyph);
  if (it == advances_.end()) {
    int adv = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&impl_->info, glyph, &adv, &bearing);
    it = advances_.emplace(glyph, static_cast<float>(adv)).first;
  }
  return it->second * scale(pixelSize);
}

float Font::kerning(char32_t left, char32_t right, float pixelSize) const {
  if (!impl_->info.kern && !impl_->info.gpos) return 0.0f;
  return static_cast<float>(stbtt_GetGlyphKernAdvance(&impl_->info, glyphIndex(left), glyphIndex(right))) *
         scale(pixelSize);
}

Font::Bitmap Font::rasterize(char32_t codepoint, float pixelSize) const {
  Bitmap b;
  const int glyph = glyphIndex(codepoint);
  const float s = scale(pixelSize);
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&impl_->info, glyph, s, s, &x0, &y0, &x1, &y1);
  if (x1 <= x0 || y1 <= y0) return b;  // a space
  b.width = x1 - x0;
  b.height = y1 - y0;
  b.left = x0;
  b.top = -y0;
  b.coverage.assign(static_cast<std::size_t>(b.width * b.height), 0);
  stbtt_MakeGlyphBitmap(&impl_->info, b.coverage.data(), b.width, b.height, b.width, s, s, glyph);
  return b;
}

}  // namespace eng::ui
