// The interface's fonts (a regular and a bold face) and their glyph atlases by pixel size. A font is read
// on first use; when its file is missing the texts of that face are not drawn, which is logged once.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <tuple>

#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"

namespace eng::ui {

enum class FontStyle { Regular, Bold };

inline const std::filesystem::path kDefaultRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline const std::filesystem::path kDefaultBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

class FontLibrary {
 public:
  // Takes effect for the next font asked for; a face already read stays.
  void setFile(FontStyle style, std::filesystem::path file);
  // Hands in a font already read (tests, or a platform that ships its fonts inside the package).
  void setFont(FontStyle style, std::unique_ptr<Font> font);

  const Font* font(FontStyle style);
  // Null when the face has no font.
  GlyphAtlas* atlas(FontStyle style, int pixelSize, int outlinePixels);
  // Sum of every atlas's growths, so a caller can tell that coordinates it holds went stale.
  unsigned growths() const;
  std::size_t atlasCount() const { return atlases_.size(); }
  // Changes whenever a face is handed another font, so a measure taken with the old one reads as stale.
  unsigned revision() const { return revision_; }

 private:
  struct Face {
    std::filesystem::path file;
    std::unique_ptr<Font> font;
    bool tried = false;
  };
  Face& face(FontStyle style) { return style == FontStyle::Bold ? bold_ : regular_; }

  Face regular_{kDefaultRegularFont, nullptr, false};
  Face bold_{kDefaultBoldFont, nullptr, false};
  std::map<std::tuple<int, int, int>, std::unique_ptr<GlyphAtlas>> atlases_;
  unsigned revision_ = 0;
};

}  // namespace eng::ui
