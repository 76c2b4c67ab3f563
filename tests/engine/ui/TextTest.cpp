// Texts: UTF-8 decoding, line measuring and placement with the shipped DejaVu fonts (skipped where the
// fonts are not installed), shrinking to fit, glyph atlases, and a missing font file.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Painter.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Utf8.h"
#include "support/CapturedLog.h"

namespace eng::ui {
namespace {

TEST(Utf8, DecodesGermanAndFrenchLettersAndReplacesBrokenBytes) {
  struct Case {
    const char* what;
    std::string bytes;
    std::u32string codepoints;
  };
  const Case cases[] = {
      {"plain", "Level 3", U"Level 3"},
      {"two-byte letters", "Süß é", U"S\u00fc\u00df \u00e9"},
      {"three and four bytes", "\xe2\x82\xac\xf0\x9f\x8d\x8a", U"\u20ac\U0001F34A"},
      {"a cut-off sequence", "a\xc3", U"a\ufffd"},
      {"a stray continuation byte", "\x80x", U"\ufffdx"},
      {"an overlong slash", "\xc0\xaf", U"\ufffd"},
      {"an encoded surrogate", "\xed\xa0\x80", U"\ufffd"},
      {"past the last code point", "\xf4\x90\x80\x80", U"\ufffd"},
      {"a broken sequence does not eat the next letter", "\xe2\x82Z", U"\ufffdZ"},
  };
  for (const Case& c : cases) EXPECT_EQ(decodeUtf8(c.bytes), c.codepoints) << c.what;
}

class Fonts : public ::testing::Test {
 protected:
  void SetUp() override {
    font = Font::load(kDefaultRegularFont);
    if (!font) GTEST_SKIP() << "DejaVu fonts (fonts-dejavu-core) are not installed";
  }
  std::unique_ptr<Font> font;
};

TEST_F(Fonts, LinesMeasureTheirAdvancesAndUmlautsHaveGlyphs) {
  for (char32_t c : {U'\u00fc', U'\u00df', U'\u00e9', U'\u00c4'}) EXPECT_TRUE(font->hasGlyph(c)) << static_cast<int>(c);
  EXPECT_FALSE(font->hasGlyph(U'\U0001F34A'));
  const float px = 32.0f;
  EXPECT_GT(font->advance(U'W', px), font->advance(U'i', px));
  // Twice the size, twice the width.
  EXPECT_NEAR(measureLine(*font, U"Köstlich!", 2 * px), 2 * measureLine(*font, U"Köstlich!", px), 0.01f);
  float sum = 0.0f;
  for (char32_t c : std::u32string(U"Saft")) sum += font->advance(c, px);
  EXPECT_NEAR(measureLine(*font, U"Saft", px), sum, 2.0f) << "kerning moves letters a little, not a lot";
  EXPECT_GT(font->ascent(px), 0.0f);
  EXPECT_LT(font->descent(px), 0.0f);
}

TEST_F(Fonts, LayoutAlignsEachLineAndTheBlockInTheRectangle) {
  const Rect area{{0, 0}, {400, 200}};
  TextLayoutSettings s;
  s.pixelSize = 30.0f;
  const float width = measureLine(*font, U"Ton: An", s.pixelSize);
  struct Case {
    HorizontalAlign align;
    float firstPen;
  };
  for (const Case& c : {Case{HorizontalAlign::Left, 0.0f}, Case{HorizontalAlign::Center, 200.0f - width / 2},
                        Case{HorizontalAlign::Right, 400.0f - width}}) {
    s.horizontal = c.align;
    const TextLayout l = layoutText(*font, U"Ton: An", area, s);
    ASSERT_EQ(l.glyphs.size(), 6u) << "the space is not a glyph";
    EXPECT_NEAR(l.glyphs.front().pen.x, c.firstPen, 1e-3f);
    EXPECT_NEAR(l.size.x, width, 1e-3f);
  }
  s.horizontal = HorizontalAlign::Center;
  s.vertical = VerticalAlign::Top;
  TextLayout two = layoutText(*font, U"Gesamt\n$150", area, s);
  EXPECT_EQ(two.lineWidths.size(), 2u);
  EXPECT_FLOAT_EQ(two.top, 200.0f);
  EXPECT_NEAR(two.glyphs.front().pen.y, 200.0f - font->ascent(30.0f), 1e-3f);
  EXPECT_NEAR(two.glyphs.back().pen.y, 200.0f - font->ascent(30.0f) - font->lineHeight(30.0f), 1e-3f);
  s.vertical = VerticalAlign::Middle;
  two = layoutText(*font, U"Gesamt\n$150", area, s);
  EXPECT_NEAR(two.top - two.size.y * 0.5f, 100.0f, 1e-3f) << "the block is centred";
}

TEST_F(Fonts, WrappingBreaksBetweenWordsAndKeepsALongWordWhole) {
  TextLayoutSettings s;
  s.pixelSize = 30.0f;
  s.wrap = true;
  // Room for the widest word, less than the whole sentence.
  const float widest =
      std::max(measureLine(*font, U"Zeit für", s.pixelSize), measureLine(*font, U"Smoothie!", s.pixelSize));
  const Rect narrow{{0, 0}, {widest + 1.0f, 300}};
  const TextLayout l = layoutText(*font, U"Zeit für einen Smoothie!", narrow, s);
  ASSERT_GE(l.lineWidths.size(), 3u);
  for (std::size_t i = 0; i < l.lineWidths.size(); ++i) {
    EXPECT_LE(l.lineWidths[i], narrow.width()) << i;
  }
  const TextLayout tiny = layoutText(*font, U"Datenschutzerklärung", Rect{{0, 0}, {20, 300}}, s);
  EXPECT_EQ(tiny.lineWidths.size(), 1u) << "a word wider than the line is not split";
}

TEST_F(Fonts, ShrinkToFitNarrowsTheFontUntilTheTextFitsButNotBelowItsFloor) {
  FontLibrary fonts;
  fonts.setFont(FontStyle::Regular, Font::load(kDefaultRegularFont));
  Text text("Datenschutzerklärung");
  text.setFontSize(40.0f);
  const Rect box{{0, 0}, {200, 60}};
  int px = 0;
  auto l = text.layout(fonts, box, 1.0f, &px);
  ASSERT_TRUE(l);
  EXPECT_EQ(px, 40);
  EXPECT_GT(l->size.x, box.width());
  text.setShrinkToFit(true, 0.2f);
  l = text.layout(fonts, box, 1.0f, &px);
  EXPECT_LT(px, 40);
  EXPECT_LE(l->size.x, box.width() + 0.5f);
  text.setShrinkToFit(true, 0.9f);
  text.layout(fonts, box, 1.0f, &px);
  EXPECT_EQ(px, 36) << "the floor is 90 % of 40 px";
  // At twice the pixels per unit the text is drawn from a font twice as large.
  text.setShrinkToFit(false);
  text.layout(fonts, Rect{{0, 0}, {2000, 200}}, 2.0f, &px);
  EXPECT_EQ(px, 80);
}

TEST_F(Fonts, DrawnTextTakesOneBatchWithItsRimBehindAndGrowsTheAtlasOnlyForNewGlyphs) {
  FontLibrary fonts;
  fonts.setFont(FontStyle::Bold, Font::load(kDefaultBoldFont));
  Text text("Köstlich!");
  text.setStyle(FontStyle::Bold).setOutline(glm::vec4(0, 0, 0, 1), 2.0f).setColor(glm::vec4(1, 0.5f, 0, 1));
  DrawList list;
  Painter painter(list);
  text.draw(painter, fonts, Rect{{0, 0}, {400, 100}}, 1.0f);
  ASSERT_EQ(list.batches.size(), 1u);
  const auto& v = list.batches.front().vertices;
  // Nine characters, all visible: nine rims, then nine fills.
  ASSERT_EQ(v.size(), 2u * 9u * 6u);
  EXPECT_EQ(v.front().color, glm::vec4(0, 0, 0, 1));
  EXPECT_EQ(v.back().color, glm::vec4(1, 0.5f, 0, 1));
  GlyphAtlas* atlas = fonts.atlas(FontStyle::Bold, 32, 2);
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(list.batches.front().texture, &atlas->texture());
  const auto revision = atlas->texture().revision;
  text.draw(painter, fonts, Rect{{0, 0}, {400, 100}}, 1.0f);
  EXPECT_EQ(atlas->texture().revision, revision) << "the same glyphs again: no new upload";
  text.setText("Süß");
  text.draw(painter, fonts, Rect{{0, 0}, {400, 100}}, 1.0f);
  EXPECT_GT(atlas->texture().revision, revision);
}

TEST_F(Fonts, PreferredWidthFollowsTheTextTheSizeAndTheFontHandedIn) {
  FontLibrary fonts;
  fonts.setFont(FontStyle::Regular, Font::load(kDefaultRegularFont));
  Text text("Level 1");
  const float short1 = text.preferredWidth(fonts, 1.0f);
  EXPECT_EQ(text.preferredWidth(fonts, 1.0f), short1);
  text.setText("Level 12345");
  const float longer = text.preferredWidth(fonts, 1.0f);
  EXPECT_GT(longer, short1);
  text.setFontSize(64.0f);
  EXPECT_GT(text.preferredWidth(fonts, 1.0f), longer * 1.5f);
  EXPECT_NEAR(text.preferredWidth(fonts, 2.0f), text.preferredWidth(fonts, 1.0f), 1.0f) << "in reference units";
  // Another font for the face: measured again, not read from the last measure.
  const float regular = text.preferredWidth(fonts, 1.0f);
  fonts.setFont(FontStyle::Regular, Font::load(kDefaultBoldFont));
  EXPECT_NE(text.preferredWidth(fonts, 1.0f), regular);
  FontLibrary none;
  none.setFile(FontStyle::Regular, "/nonexistent/Font.ttf");
  const testsupport::CapturedLog quiet;
  EXPECT_EQ(text.preferredWidth(none, 1.0f), 0.0f) << "a library without the font";
}

TEST(FontLibrary, AMissingFontFileDrawsNoTextAndIsReportedOnce) {
  const testsupport::CapturedLog captured;
  FontLibrary fonts;
  fonts.setFile(FontStyle::Regular, "/nonexistent/Font.ttf");
  Text text("Level 1");
  DrawList list;
  Painter painter(list);
  for (int i = 0; i < 3; ++i) text.draw(painter, fonts, Rect{{0, 0}, {300, 60}}, 1.0f);
  EXPECT_TRUE(list.batches.empty());
  EXPECT_EQ(text.preferredWidth(fonts, 1.0f), 0.0f);
  const std::string said = captured.text();
  std::size_t reports = 0;
  for (std::size_t at = said.find("cannot be read"); at != std::string::npos; at = said.find("cannot be read", at + 1))
    ++reports;
  EXPECT_EQ(reports, 1u) << said;
}

TEST(FontLibrary, BytesThatAreNotAFontAreRefused) {
  EXPECT_EQ(Font::fromBytes({}, "empty"), nullptr);
  EXPECT_EQ(Font::fromBytes(std::vector<unsigned char>(64, 0x41), "letters"), nullptr);
}

}  // namespace
}  // namespace eng::ui
