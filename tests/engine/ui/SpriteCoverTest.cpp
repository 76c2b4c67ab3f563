// Pictures that say where they show: every texel they paint lies within their cover, reach of a texture
// filter included, the cover's triangles never overlap (a pixel blended twice would show), and an image
// of such a picture draws only those triangles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Painter.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/SpriteShapes.h"

namespace eng::ui {
namespace {

// Inside or on the edge of triangle abc (either winding), with `slack` pixels to spare (negative: strictly
// inside by that much).
bool InTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c, float slack) {
  const auto side = [](glm::vec2 o, glm::vec2 e, glm::vec2 q) {
    const glm::vec2 d = e - o;
    return (d.x * (q.y - o.y) - d.y * (q.x - o.x)) / std::max(glm::length(d), 1e-6f);
  };
  float s0 = side(a, b, p), s1 = side(b, c, p), s2 = side(c, a, p);
  if (side(a, b, c) < 0.0f) s0 = -s0, s1 = -s1, s2 = -s2;
  return s0 >= -slack && s1 >= -slack && s2 >= -slack;
}

TEST(SpriteCover, EveryPaintedTexelIsWithinItsPicturesCoverAndThePiecesNeverOverlap) {
  int covered = 0;
  for (const SpriteRecipe& recipe : generalShapes()) {
    if (recipe.cover.empty()) continue;
    ++covered;
    SCOPED_TRACE(recipe.name);
    ASSERT_EQ(recipe.cover.size() % 3, 0u);
    for (glm::vec2 corner : recipe.cover) {
      EXPECT_GE(std::min(corner.x, corner.y), 0.0f);
      EXPECT_LE(corner.x, static_cast<float>(recipe.width));
      EXPECT_LE(corner.y, static_cast<float>(recipe.height));
    }
    SpritePicture picture(recipe.width, recipe.height);
    recipe.paint(picture);
    // What reaches the atlas: alpha as a byte.
    const auto shows = [&](int x, int y) {
      if (x < 0 || y < 0 || x >= recipe.width || y >= recipe.height) return false;
      return std::lround(std::clamp(picture.at(x, y).w, 0.0f, 1.0f) * 255.0f) > 0;
    };
    const std::vector<glm::vec2>& t = recipe.cover;
    float area = 0.0f;
    for (std::size_t i = 0; i < t.size(); i += 3)
      area += std::fabs((t[i + 1].x - t[i].x) * (t[i + 2].y - t[i].y) - (t[i + 2].x - t[i].x) * (t[i + 1].y - t[i].y)) *
              0.5f;
    EXPECT_LT(area, 0.6f * static_cast<float>(recipe.width * recipe.height)) << "a cover that leaves little out";
    int missed = 0, twice = 0;
    // Points a quarter texel off the centres: a linear filter at p reads the texels whose centres lie
    // within one texel of it on both axes.
    for (float y = 0.25f; y < static_cast<float>(recipe.height); y += 0.5f)
      for (float x = 0.25f; x < static_cast<float>(recipe.width); x += 0.5f) {
        const glm::vec2 p(x, y);
        int inside = 0, strictly = 0;
        for (std::size_t i = 0; i < t.size(); i += 3) {
          inside += InTriangle(p, t[i], t[i + 1], t[i + 2], 1e-3f);
          strictly += InTriangle(p, t[i], t[i + 1], t[i + 2], -1e-3f);
        }
        twice += strictly > 1;
        if (inside > 0) continue;
        const int x0 = static_cast<int>(std::floor(x - 1.5f)), y0 = static_cast<int>(std::floor(y - 1.5f));
        bool read = false;
        for (int ty = y0; ty <= y0 + 2; ++ty)
          for (int tx = x0; tx <= x0 + 2; ++tx)
            read = read || (std::fabs(x - (static_cast<float>(tx) + 0.5f)) < 1.0f &&
                            std::fabs(y - (static_cast<float>(ty) + 0.5f)) < 1.0f && shows(tx, ty));
        missed += read;
      }
    EXPECT_EQ(missed, 0) << "points outside the cover where the picture shows";
    EXPECT_EQ(twice, 0) << "points inside two of its triangles";
  }
  EXPECT_GT(covered, 0) << "the rays say where they show";
}

TEST(SpriteCover, AnImageOfACoveredPictureDrawsItsTrianglesAndOnlyWholeOnes) {
  SpriteLibrary sprites;
  const auto solid = [](SpritePicture& p) {
    p.covered([](glm::vec2 q) { return q.x + 2.0f * q.y < 40.0f; }, glm::vec4(1));
  };
  SpriteRecipe wedge{"wedge", 40, 20, glm::vec4(0.0f), 1.0f, solid, {{0, 0}, {40, 0}, {0, 20}}};
  sprites.add({wedge});
  const Sprite& sprite = *sprites.find("wedge");
  const Rect rect{{100, 50}, {300, 150}};
  DrawList list;
  Painter painter(list);
  Image image("wedge");
  image.draw(painter, sprites, rect, 1.0f);
  ASSERT_EQ(list.batches.size(), 1u);
  const std::vector<UiVertex>& v = list.batches.front().vertices;
  ASSERT_EQ(v.size(), 3u);
  EXPECT_EQ(v[0].position, glm::vec2(100, 50));
  EXPECT_EQ(v[1].position, glm::vec2(300, 50));
  EXPECT_EQ(v[2].position, glm::vec2(100, 150));
  EXPECT_EQ(v[1].uv, sprite.uvAt({1, 0}));
  EXPECT_EQ(v[2].uv, sprite.uvAt({0, 1}));

  // Cut by a fill, the picture is drawn as the part of its rectangle that is left.
  list.clear();
  image.setFill(FillMethod::Horizontal, FillOrigin::Left);
  image.setFillAmount(0.5f);
  image.draw(painter, sprites, rect, 1.0f);
  ASSERT_EQ(list.batches.size(), 1u);
  EXPECT_EQ(list.batches.front().vertices.size(), 6u);
}

}  // namespace
}  // namespace eng::ui
