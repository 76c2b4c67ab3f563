// Image geometry: what a fill amount leaves of an image for each fill method, how a sliced image keeps
// its border, and the clamping of the fill amount; the sprite library's atlas and the pictures added to it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <glm/mat3x3.hpp>
#include <limits>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Painter.h"
#include "engine/ui/SpriteLibrary.h"

namespace eng::ui {
namespace {

TEST(Image, FillAmountStaysWithinZeroToOne) {
  Image image("bar");
  struct Case {
    float given;
    float shown;
  };
  for (const Case& c :
       {Case{0.4f, 0.4f}, Case{-0.2f, 0.0f}, Case{1.7f, 1.0f}, Case{std::numeric_limits<float>::quiet_NaN(), 0.0f},
        Case{std::numeric_limits<float>::infinity(), 1.0f}}) {
    image.setFillAmount(c.given);
    EXPECT_EQ(image.fillAmount(), c.shown) << "given " << c.given;
  }
}

class ImageGeometry : public ::testing::Test {
 protected:
  // The triangles of the image drawn into `rect` at one pixel per unit.
  const std::vector<UiVertex>& draw(const Image& image, Rect rect = Rect{{0, 0}, {200, 100}}) {
    list.clear();
    Painter painter(list);
    image.draw(painter, sprites, rect, 1.0f);
    static const std::vector<UiVertex> none;
    return list.batches.empty() ? none : list.batches.front().vertices;
  }
  static float area(const std::vector<UiVertex>& v) {
    float total = 0.0f;
    for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
      const glm::vec2 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
      total += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return total;
  }
  static glm::vec2 extentX(const std::vector<UiVertex>& v) {
    glm::vec2 e(1e9f, -1e9f);
    for (const auto& x : v) e = {std::min(e.x, x.position.x), std::max(e.y, x.position.x)};
    return e;
  }

  SpriteLibrary sprites;
  DrawList list;
};

TEST_F(ImageGeometry, WithoutAFillMethodTheFillAmountChangesNothing) {
  Image image("rounded");
  image.setFillAmount(0.0f);
  EXPECT_FLOAT_EQ(area(draw(image)), 200.0f * 100.0f);
}

TEST_F(ImageGeometry, HorizontalAndVerticalFillsCutTheImageAtTheirShare) {
  Image image("circle");
  image.setFill(FillMethod::Horizontal, FillOrigin::Left).setFillAmount(0.25f);
  auto v = draw(image);
  EXPECT_EQ(extentX(v), glm::vec2(0.0f, 50.0f));
  EXPECT_FLOAT_EQ(area(v), 50.0f * 100.0f);
  const Sprite& circle = *sprites.find("circle");
  // The texture is cut in the same proportion: the right edge shows a quarter of the way across.
  float rightU = -1.0f;
  for (const auto& x : v)
    if (x.position.x == 50.0f) rightU = x.uv.x;
  EXPECT_NEAR(rightU, circle.uvAt({0.25f, 0.0f}).x, 1e-6f);

  image.setFill(FillMethod::Horizontal, FillOrigin::Right);
  EXPECT_EQ(extentX(draw(image)), glm::vec2(150.0f, 200.0f));
  image.setFill(FillMethod::Vertical, FillOrigin::Bottom).setFillAmount(0.6f);
  EXPECT_FLOAT_EQ(area(draw(image)), 200.0f * 60.0f);
  image.setFillAmount(0.0f);
  EXPECT_TRUE(draw(image).empty());
}

TEST_F(ImageGeometry, RadialFillCoversItsShareOfTheImage) {
  Image image("ring");
  const Rect square{{0, 0}, {100, 100}};
  // On a square the wedge's area follows its angle exactly only at whole quarters; 36 degrees from the
  // top is a triangle of the top edge.
  const float tenth = 0.5f * 50.0f * 50.0f * std::tan(0.1f * 2.0f * 3.14159265f);
  struct Case {
    float amount, area;
  };
  for (const Case& c : {Case{0.1f, tenth}, Case{0.25f, 2500.0f}, Case{0.5f, 5000.0f}, Case{1.0f, 10000.0f}}) {
    image.setFill(FillMethod::Radial360, FillOrigin::Top, true).setFillAmount(c.amount);
    EXPECT_NEAR(area(draw(image, square)), c.area, 0.5f) << c.amount;
  }
  // Clockwise from the top, a quarter covers the top-right quarter of the square.
  image.setFillAmount(0.25f);
  for (const auto& v : draw(image, Rect{{0, 0}, {100, 100}})) {
    EXPECT_GE(v.position.x, 50.0f - 1e-3f);
    EXPECT_GE(v.position.y, 50.0f - 1e-3f);
  }
  image.setFill(FillMethod::Radial360, FillOrigin::Top, false);
  for (const auto& v : draw(image, Rect{{0, 0}, {100, 100}}))
    EXPECT_LE(v.position.x, 50.0f + 1e-3f) << "counter-clockwise: left";
}

TEST_F(ImageGeometry, SlicedImagesKeepTheirBorderAndAPillStaysRound) {
  Image panel("rounded");
  panel.setType(ImageType::Sliced);
  const Sprite& rounded = *sprites.find("rounded");
  const float border = rounded.border.x / rounded.pixelsPerUnit;
  auto v = draw(panel, Rect{{0, 0}, {300, 200}});
  EXPECT_EQ(v.size(), 9u * 6u);
  // The bottom-left piece is exactly the border wide, whatever the panel's size.
  float cornerRight = 1e9f;
  for (const auto& x : v)
    if (x.position.x > 0.0f) cornerRight = std::min(cornerRight, x.position.x);
  EXPECT_FLOAT_EQ(cornerRight, border);

  // Too small for the border: it shrinks evenly, so a 30 unit tall pill has 15 unit round caps.
  Image pill("pill");
  pill.setType(ImageType::Sliced);
  v = draw(pill, Rect{{0, 0}, {200, 30}});
  float capRight = 1e9f;
  for (const auto& x : v)
    if (x.position.x > 0.0f) capRight = std::min(capRight, x.position.x);
  EXPECT_FLOAT_EQ(capRight, 15.0f);
  EXPECT_FLOAT_EQ(area(v), 200.0f * 30.0f);

  // Sliced and filled: the cut goes through the pieces, the left cap stays whole.
  pill.setFill(FillMethod::Horizontal, FillOrigin::Left).setFillAmount(0.5f);
  v = draw(pill, Rect{{0, 0}, {200, 30}});
  EXPECT_EQ(extentX(v), glm::vec2(0.0f, 100.0f));
  EXPECT_FLOAT_EQ(area(v), 100.0f * 30.0f);
}

TEST_F(ImageGeometry, UnknownSpritesDrawAsPlainRectanglesAndClearImagesDrawNothing) {
  Image image("no such sprite");
  auto v = draw(image);
  ASSERT_EQ(v.size(), 6u);
  const Sprite& white = sprites.white();
  for (const auto& x : v) EXPECT_EQ(x.uv, white.uv.min);
  image.setColor(glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
  EXPECT_TRUE(draw(image).empty());
}

TEST_F(ImageGeometry, OnlyPlainOpaqueColourDrawnUprightTellsTheListItIsOpaque) {
  const Rect rect{{10, 20}, {210, 120}};
  struct Case {
    const char* what;
    const char* sprite;
    float alpha, painterAlpha;
    glm::mat3 toScreen;
    std::vector<Rect> opaque;
  };
  glm::mat3 moved(1.0f), turned(1.0f);
  moved[0][0] = 2.0f, moved[2] = glm::vec3(5.0f, 7.0f, 1.0f);
  turned[0] = glm::vec3(0.0f, 1.0f, 0.0f), turned[1] = glm::vec3(-1.0f, 0.0f, 0.0f);
  const std::vector<Case> cases = {
      {"white", "white", 1.0f, 1.0f, glm::mat3(1.0f), {rect}},
      {"an unknown sprite is plain white", "no such sprite", 1.0f, 1.0f, glm::mat3(1.0f), {rect}},
      {"moved and stretched", "white", 1.0f, 1.0f, moved, {Rect{{25, 27}, {425, 127}}}},
      {"a picture has edges", "circle", 1.0f, 1.0f, glm::mat3(1.0f), {}},
      {"see-through colour", "white", 0.99f, 1.0f, glm::mat3(1.0f), {}},
      {"a fading group", "white", 1.0f, 0.5f, glm::mat3(1.0f), {}},
      {"turned", "white", 1.0f, 1.0f, turned, {}},
  };
  for (const Case& c : cases) {
    Image image(c.sprite);
    image.setColor(glm::vec4(0.2f, 0.4f, 0.6f, c.alpha));
    list.clear();
    Painter painter(list);
    painter.setTransform(c.toScreen);
    painter.setAlpha(c.painterAlpha);
    image.draw(painter, sprites, rect, 1.0f);
    EXPECT_EQ(list.opaque, c.opaque) << c.what;
  }
  // A bar filled to a quarter is opaque over that quarter only.
  Image bar("white");
  bar.setFill(FillMethod::Horizontal, FillOrigin::Left);
  bar.setFillAmount(0.25f);
  list.clear();
  Painter painter(list);
  bar.draw(painter, sprites, rect, 1.0f);
  EXPECT_EQ(list.opaque, (std::vector<Rect>{Rect{{10, 20}, {60, 120}}}));
}

TEST(SpriteLibrary, EverySpriteLiesInsideTheAtlasAndTheAtlasIsPaintedOnce) {
  SpriteLibrary sprites;
  EXPECT_FALSE(sprites.painted()) << "nothing is painted before a sprite is asked for";
  for (const std::string& name : sprites.names()) {
    const Sprite* s = sprites.find(name);
    ASSERT_NE(s, nullptr) << name;
    for (float u : {s->uv.min.x, s->uv.max.x, s->uv.min.y, s->uv.max.y}) {
      EXPECT_GE(u, 0.0f) << name;
      EXPECT_LE(u, 1.0f) << name;
    }
  }
  const Texture& atlas = sprites.texture();
  EXPECT_TRUE(atlas.rgba.empty()) << "the pixels are painted for the upload, not kept";
  const std::vector<std::uint8_t> pixels = atlas.pixels();
  EXPECT_EQ(pixels.size(), static_cast<std::size_t>(atlas.width * atlas.height * 4));
  EXPECT_EQ(atlas.pixels(), pixels) << "an upload after a lost context gets the same picture";
  EXPECT_EQ(atlas.revision, 1u);
  SpriteLibrary other;
  EXPECT_NE(other.texture().identity, atlas.identity) << "a renderer must not take one library's atlas for another's";
  // The white patch really is white and opaque where it is sampled.
  const glm::vec2 uv = sprites.white().uv.min;
  const auto x = static_cast<std::size_t>(uv.x * static_cast<float>(atlas.width));
  const auto y = static_cast<std::size_t>(uv.y * static_cast<float>(atlas.height));
  for (int k = 0; k < 4; ++k)
    EXPECT_EQ(pixels[(y * static_cast<std::size_t>(atlas.width) + x) * 4 + static_cast<std::size_t>(k)], 255);
}

// The texel at the middle of a sprite, read back from the atlas.
std::vector<int> middleOf(SpriteLibrary& sprites, const std::string& name) {
  const Texture& atlas = sprites.texture();
  const glm::vec2 uv = sprites.find(name)->uvAt({0.5f, 0.5f});
  const auto x = static_cast<std::size_t>(uv.x * static_cast<float>(atlas.width));
  const auto y = static_cast<std::size_t>(uv.y * static_cast<float>(atlas.height));
  const std::vector<std::uint8_t> pixels = atlas.pixels();
  const std::uint8_t* texel = &pixels[(y * static_cast<std::size_t>(atlas.width) + x) * 4];
  return {texel[0], texel[1], texel[2], texel[3]};
}

TEST(SpriteLibrary, AddedPicturesArePaintedBesideTheShapesAndAClashKeepsTheFirst) {
  SpriteLibrary sprites;
  const std::size_t shapes = sprites.names().size();
  ASSERT_EQ(sprites.find("badge"), nullptr);
  const auto revision = sprites.texture().revision;
  const glm::vec4 red(1.0f, 0.0f, 0.0f, 1.0f);
  auto solid = [red](SpritePicture& p) { p.covered([](glm::vec2) { return 1.0f; }, red); };
  sprites.add({{"badge", 40, 20, glm::vec4(0.0f), 1.0f, solid}, {"circle", 128, 128, glm::vec4(0.0f), 1.0f, solid}});

  EXPECT_EQ(sprites.names().size(), shapes + 1);
  const Sprite* badge = sprites.find("badge");
  ASSERT_NE(badge, nullptr) << "found after the library painted once already";
  EXPECT_EQ(badge->pixelSize, glm::vec2(40.0f, 20.0f));
  EXPECT_EQ(sprites.texture().revision, revision + 1) << "the atlas is painted again, once";
  EXPECT_EQ(middleOf(sprites, "badge"), (std::vector<int>{255, 0, 0, 255}));
  EXPECT_EQ(middleOf(sprites, "circle"), (std::vector<int>{255, 255, 255, 255})) << "the first circle";
}

}  // namespace
}  // namespace eng::ui
