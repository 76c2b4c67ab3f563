#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/ui/Font.h"
#include "engine/ui/GlyphOutline.h"

namespace eng::ui {
namespace {

// The rim by its definition: every neighbour within reach visited, weighed by its distance.
Font::Bitmap OutlineByDefinition(const Font::Bitmap& src, int radius) {
  Font::Bitmap out;
  out.width = src.width + 2 * radius;
  out.height = src.height + 2 * radius;
  out.left = src.left - radius;
  out.top = src.top + radius;
  out.coverage.assign(static_cast<std::size_t>(out.width * out.height), 0);
  const float reach = static_cast<float>(radius) + 0.5f;
  for (int dy = -radius; dy <= radius; ++dy)
    for (int dx = -radius; dx <= radius; ++dx) {
      const float weight = std::clamp(reach - std::sqrt(static_cast<float>(dx * dx + dy * dy)), 0.0f, 1.0f);
      for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x) {
          const std::uint8_t c = src.coverage[static_cast<std::size_t>(y * src.width + x)];
          auto& o = out.coverage[static_cast<std::size_t>((y + radius + dy) * out.width + x + radius + dx)];
          o = std::max(o, static_cast<std::uint8_t>(std::lround(c * weight)));
        }
    }
  return out;
}

Font::Bitmap Bitmap(int width, int height, std::vector<std::uint8_t> coverage) {
  Font::Bitmap b;
  b.width = width;
  b.height = height;
  b.left = 3;
  b.top = 7;
  b.coverage = std::move(coverage);
  return b;
}

void ExpectSame(const Font::Bitmap& got, const Font::Bitmap& want) {
  EXPECT_EQ(got.width, want.width);
  EXPECT_EQ(got.height, want.height);
  EXPECT_EQ(got.left, want.left);
  EXPECT_EQ(got.top, want.top);
  ASSERT_EQ(got.coverage.size(), want.coverage.size());
  for (std::size_t i = 0; i < got.coverage.size(); ++i)
    ASSERT_EQ(int{got.coverage[i]}, int{want.coverage[i]})
        << "texel " << i % static_cast<std::size_t>(want.width) << "," << i / static_cast<std::size_t>(want.width);
}

TEST(GlyphOutline, GrowsAsTheDefinitionSaysForEveryRadius) {
  struct Case {
    const char* what;
    Font::Bitmap fill;
  };
  std::mt19937 random(11);
  // Like a glyph: a solid blob with soft, partly covered edges and holes, and noise for the odd values.
  std::vector<std::uint8_t> blob(23 * 17);
  for (int y = 0; y < 17; ++y)
    for (int x = 0; x < 23; ++x) {
      const float d = std::hypot(static_cast<float>(x) - 11.0f, static_cast<float>(y) - 8.0f);
      blob[static_cast<std::size_t>(y * 23 + x)] =
          static_cast<std::uint8_t>(std::clamp((7.5f - std::abs(d - 4.0f)) * 80.0f, 0.0f, 255.0f));
    }
  std::vector<std::uint8_t> noise(19 * 11);
  for (auto& c : noise) c = static_cast<std::uint8_t>(random() % 3 == 0 ? 0 : random() % 256);
  const std::vector<Case> cases{
      {"one full texel", Bitmap(1, 1, {255})},
      {"one faint texel", Bitmap(1, 1, {3})},
      {"a blank row between two lines", Bitmap(4, 3, {255, 128, 64, 1, 0, 0, 0, 0, 9, 200, 255, 77})},
      {"a ring like an O", Bitmap(23, 17, blob)},
      {"noise", Bitmap(19, 11, noise)},
  };
  for (const Case& c : cases)
    for (int radius : {0, 1, 2, 3, 5, 8, 13}) {
      SCOPED_TRACE(std::string(c.what) + ", radius " + std::to_string(radius));
      ExpectSame(outlineOf(c.fill, radius), OutlineByDefinition(c.fill, radius));
    }
}

TEST(GlyphOutline, AnEmptyGlyphGivesAnEmptyRimOfItsGrownSize) {
  const Font::Bitmap rim = outlineOf(Bitmap(0, 0, {}), 2);
  EXPECT_EQ(rim.width, 4);
  EXPECT_EQ(rim.height, 4);
  EXPECT_TRUE(std::all_of(rim.coverage.begin(), rim.coverage.end(), [](std::uint8_t c) { return c == 0; }));
}

}  // namespace
}  // namespace eng::ui
