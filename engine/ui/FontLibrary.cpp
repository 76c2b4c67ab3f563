#include "engine/ui/FontLibrary.h"

#include "engine/core/Log.h"

namespace eng::ui {

void FontLibrary::setFile(FontStyle style, std::filesystem::path file) {
  Face& f = face(style);
  if (f.font) return;
  f.file = std::move(file);
  f.tried = false;
}

void FontLibrary::setFont(FontStyle style, std::unique_ptr<Font> font) {
  Face& f = face(style);
  // Atlases point at the face they were made from.
  for (auto it = atlases_.begin(); it != atlases_.end();)
    it = std::get<0>(it->first) == static_cast<int>(style) ? atlases_.erase(it) : std::next(it);
  f.font = std::move(font);
  f.tried = true;
  ++revision_;
}

const Font* FontLibrary::font(FontStyle style) {
  Face& f = face(style);
  if (!f.tried) {
    f.tried = true;
    f.font = Font::load(f.file);
    if (!f.font)
      log::error("interface texts in the {} face will not be drawn", style == FontStyle::Bold ? "bold" : "regular");
  }
  return f.font.get();
}

GlyphAtlas* FontLibrary::atlas(FontStyle style, int pixelSize, int outlinePixels) {
  const Font* f = font(style);
  if (!f) return nullptr;
  const auto key = std::make_tuple(static_cast<int>(style), pixelSize, outlinePixels);
  auto it = atlases_.find(key);
  if (it == atlases_.end())
    it = atlases_.emplace(key, std::make_unique<GlyphAtlas>(*f, pixelSize, outlinePixels)).first;
  return it->second.get();
}

unsigned FontLibrary::growths() const {
  unsigned total = 0;
  for (const auto& [key, atlas] : atlases_) total += atlas->growths();
  return total;
}

}  // namespace eng::ui
