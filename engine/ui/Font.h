// A TrueType font read from a file, measured and rasterised by stb_truetype. Sizes are em sizes in
// pixels (a 32 px font is 32 px from one line's em-box top to its bottom), metrics are y up from the baseline.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng::ui {

class Font {
 public:
  // A coverage bitmap of one glyph, rows top first; (left, top) is its top-left corner relative to the pen
  // on the baseline, y up.
  struct Bitmap {
    int width = 0, height = 0;
    int left = 0, top = 0;
    std::vector<std::uint8_t> coverage;
  };

  // Null, with the reason logged, when the file cannot be read or is not a font it understands.
  static std::unique_ptr<Font> load(const std::filesystem::path& file);
  static std::unique_ptr<Font> fromBytes(std::vector<unsigned char> bytes, std::string name);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& name() const { return name_; }
  float ascent(float pixelSize) const { return ascent_ * scale(pixelSize); }
  float descent(float pixelSize) const { return descent_ * scale(pixelSize); }  // below the baseline: negative
  float lineHeight(float pixelSize) const { return (ascent_ - descent_ + lineGap_) * scale(pixelSize); }
  float advance(char32_t codepoint, float pixelSize) const;
  float kerning(char32_t left, char32_t right, float pixelSize) const;
  // Whether the font draws the code point itself rather than its missing-glyph box.
  bool hasGlyph(char32_t codepoint) const { return glyphIndex(codepoint) != 0; }
  Bitmap rasterize(char32_t codepoint, float pixelSize) const;

 private:
  struct Impl;
  Font(std::unique_ptr<Impl> impl, std::string name);
  float scale(float pixelSize) const { return pixelSize * unitsToEm_; }
  int glyphIndex(char32_t codepoint) const;

  std::unique_ptr<Impl> impl_;
  std::string name_;
  float unitsToEm_ = 0.0f;
  float ascent_ = 0.0f, descent_ = 0.0f, lineGap_ = 0.0f;  // font units
  mutable std::unordered_map<char32_t, int> glyphs_;
  mutable std::unordered_map<int, float> advances_;  // font units, by glyph index
};

}  // namespace eng::ui
