// The game's own pictures: painted into the canvas's library beside the engine's shapes, so every image
// of the HUD finds its sprite, while the engine alone knows none of the game's icons.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteLibrary.h"
#include "game/ui/GameSprites.h"
#include "game/ui/UIController.h"
#include "support/GameHarness.h"

namespace Tarnwick::Testing {
namespace {

bool Knows(const eng::ui::SpriteLibrary& library, const std::string& name) {
  const auto names = library.names();
  return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(GameSprites, JoinTheEnginesShapesInOneAtlas) {
  eng::ui::SpriteLibrary library;
  const std::size_t engineShapes = library.names().size();
  for (const char* icon : {"coin", "video", "bag", "gear", "switch", "segment_full"})
    EXPECT_FALSE(Knows(library, icon)) << icon << " is the game's, not the engine's";
  ASSERT_NE(library.find("circle"), nullptr);
  const auto revision = library.texture().revision;

  Views::AddGameSprites(library);
  EXPECT_GT(library.names().size(), engineShapes);
  EXPECT_GT(library.texture().revision, revision) << "painted again with the game's pictures";
  const auto& atlas = library.texture();
  for (const std::string& name : library.names()) {
    const eng::ui::Sprite* s = library.find(name);
    ASSERT_NE(s, nullptr) << name;
    for (float u : {s->uv.min.x, s->uv.max.x, s->uv.min.y, s->uv.max.y}) {
      EXPECT_GE(u, 0.0f) << name;
      EXPECT_LE(u, 1.0f) << name;
    }
  }
  // The coin is gold at its centre, not the white every engine shape is drawn in.
  const eng::ui::Sprite& coin = *library.find("coin");
  const glm::vec2 centre = coin.uvAt({0.5f, 0.4f});
  const auto x = static_cast<std::size_t>(centre.x * static_cast<float>(atlas.width));
  const auto y = static_cast<std::size_t>(centre.y * static_cast<float>(atlas.height));
  const std::vector<std::uint8_t> pixels = atlas.pixels();
  const std::uint8_t* texel = &pixels[(y * static_cast<std::size_t>(atlas.width) + x) * 4];
  EXPECT_GT(texel[0], 200);
  EXPECT_LT(texel[2], 120);
  EXPECT_EQ(texel[3], 255);
}

class HudSprites : public GameHarness {};

TEST_F(HudSprites, EveryImageOfTheHudFindsItsSprite) {
  Launch();
  auto& root = game().uiController->object();
  auto& library = root.getBehaviour<eng::ui::Canvas>()->sprites();
  std::vector<eng::ui::Image*> images;
  root.getBehavioursInChildren(images, true);
  ASSERT_GT(images.size(), 20u);
  for (const eng::ui::Image* image : images) {
    if (image->sprite().empty()) continue;
    EXPECT_TRUE(Knows(library, image->sprite())) << image->sprite();
  }
  EXPECT_FALSE(log.saw("no sprite called")) << log.text();
}

}  // namespace
}  // namespace Tarnwick::Testing
