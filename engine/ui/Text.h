// Interface texts: a plain text widget drawn with the interface's fonts (size in reference units, colour,
// alignment, wrapping, shrinking to fit, an outline or a drop shadow, an optional top-to-bottom gradient),
// and a localized one that shows the translation of a phrase key with positional arguments.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Rect.h"
#include "engine/ui/TextLayout.h"

namespace eng::loc {
class Localization;
}

namespace eng::ui {

class Painter;

class Text : public Behaviour {
 public:
  Text() = default;
  explicit Text(std::string text) { setText(std::move(text)); }

  const std::string& text() const { return text_; }
  void setText(std::string text);

  float fontSize() const { return fontSize_; }
  Text& setFontSize(float units) {
    fontSize_ = units > 0.0f ? units : 1.0f;
    return *this;
  }
  glm::vec4 color() const { return color_; }
  Text& setColor(glm::vec4 color) {
    color_ = color;
    return *this;
  }
  FontStyle style() const { return style_; }
  Text& setStyle(FontStyle style) {
    style_ = style;
    return *this;
  }
  HorizontalAlign horizontalAlign() const { return horizontal_; }
  VerticalAlign verticalAlign() const { return vertical_; }
  Text& setAlignment(HorizontalAlign h, VerticalAlign v = VerticalAlign::Middle) {
    horizontal_ = h, vertical_ = v;
    return *this;
  }
  Text& setWrap(bool wrap) {
    wrap_ = wrap;
    return *this;
  }
  Text& setLineSpacing(float spacing) {
    lineSpacing_ = spacing;
    return *this;
  }
  // When the text would overflow its rectangle the font shrinks, to no less than `minimumScale` of its size.
  Text& setShrinkToFit(bool shrink, float minimumScale = 0.5f) {
    shrink_ = shrink, minimumScale_ = minimumScale;
    return *this;
  }
  // A rim of `width` reference units around every character, for text over busy pictures; 0 removes it.
  Text& setOutline(glm::vec4 color, float width) {
    outlineColor_ = color, outlineWidth_ = width;
    return *this;
  }
  // A copy of the text behind it, moved by `offset` reference units (y up); a clear colour removes it.
  Text& setShadow(glm::vec4 color, glm::vec2 offset) {
    shadowColor_ = color, shadowOffset_ = offset;
    return *this;
  }
  // Fills the characters from `top` at the block's upper edge to `bottom` at its lower edge instead of the
  // plain colour (whose alpha still applies).
  Text& setGradient(glm::vec4 top, glm::vec4 bottom) {
    gradient_ = true, gradientTop_ = top, gradientBottom_ = bottom;
    return *this;
  }
  Text& clearGradient() {
    gradient_ = false;
    return *this;
  }

  // The layout the text gets in `rect` (layout pixels) with a reference unit of `scale` pixels, after any
  // shrinking; `pixelSize` receives the font size used. Empty when the font cannot be read.
  std::optional<TextLayout> layout(FontLibrary& fonts, const Rect& rect, float scale, int* pixelSize = nullptr) const;
  void draw(Painter& painter, FontLibrary& fonts, const Rect& rect, float scale) const;
  // The width of the widest line, unwrapped and unshrunk, in reference units (its rim included); 0 when the
  // font cannot be read.
  float preferredWidth(FontLibrary& fonts, float scale) const;

 private:
  std::string text_;
  std::u32string codepoints_;
  float fontSize_ = 32.0f;
  glm::vec4 color_{1.0f};
  FontStyle style_ = FontStyle::Regular;
  HorizontalAlign horizontal_ = HorizontalAlign::Center;
  VerticalAlign vertical_ = VerticalAlign::Middle;
  bool wrap_ = false;
  float lineSpacing_ = 1.0f;
  bool shrink_ = false;
  float minimumScale_ = 0.5f;
  glm::vec4 outlineColor_{0.0f};
  float outlineWidth_ = 0.0f;
  glm::vec4 shadowColor_{0.0f};
  glm::vec2 shadowOffset_{0.0f};
  bool gradient_ = false;
  glm::vec4 gradientTop_{1.0f}, gradientBottom_{1.0f};
  // The widest line in pixels, as last measured with that font at that size (none yet: no font).
  struct Measured {
    const FontLibrary* fonts = nullptr;
    unsigned revision = 0;
    const Font* font = nullptr;
    float px = 0.0f;
    float widest = 0.0f;
  };
  mutable Measured measured_;
  float measured(float scale) const;
};

// Keeps a phrase key and its arguments ("{0}" is argument 0); the localization layer turns them into the
// text shown and redoes it when either changes. The text goes to the Text widget on the same object.
class LocalizedText : public Behaviour {
 public:
  const std::string& phraseKey() const { return key_; }
  void setPhraseKey(std::string key) {
    if (key == key_) return;
    key_ = std::move(key);
    ++revision_;
  }
  const std::vector<std::string>& arguments() const { return args_; }
  void setArgument(std::size_t index, std::string value) {
    if (args_.size() <= index) args_.resize(index + 1);
    if (args_[index] == value) return;
    args_[index] = std::move(value);
    ++revision_;
  }
  // Rises whenever the key or an argument changes, so a renderer knows to translate again.
  unsigned revision() const { return revision_; }

  // The translation last made.
  const std::string& text() const { return text_; }
  // Translates again when the key, an argument or the localization's language changed since the last
  // time; true when it did.
  bool refresh(const loc::Localization& localization);

 private:
  std::string key_;
  std::vector<std::string> args_;
  unsigned revision_ = 0;
  std::string text_;
  unsigned translatedRevision_ = static_cast<unsigned>(-1);
  unsigned translatedLanguage_ = static_cast<unsigned>(-1);
  const loc::Localization* translatedBy_ = nullptr;
};

}  // namespace eng::ui
