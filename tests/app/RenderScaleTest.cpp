#include <gtest/gtest.h>

#include "app/desktop/RenderScale.h"

namespace {

TEST(RenderScale, DefaultKeepsSmallScreensSharpAndLargeOnesNearTheBudget) {
  struct Case {
    glm::ivec2 screen;
    float scale;
  };
  const Case cases[] = {
      {{540, 960}, 1.0f},     // the window: every pixel
      {{540, 1170}, 1.0f},    // exactly the budget
      {{720, 1280}, 0.85f},   // a little over it
      {{1080, 1920}, 0.55f},  // a full-HD phone
      {{1080, 2340}, 0.5f},   // a tall phone: shaded like 540x1170
      {{1440, 3200}, 0.5f},   // beyond the budget the scale stops at half, not at mush
      {{0, 0}, 1.0f},         // no pixels: nothing to save
      {{-5, 800}, 1.0f},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(app::defaultRenderScale(c.screen), c.scale) << c.screen.x << "x" << c.screen.y;
}

TEST(RenderScale, PlayersChoiceWinsOverTheDefault) {
  EXPECT_FLOAT_EQ(app::renderScaleFor(0.75f, {1080, 2340}), 0.75f);
  EXPECT_FLOAT_EQ(app::renderScaleFor(1.0f, {1080, 2340}), 1.0f);
  EXPECT_FLOAT_EQ(app::renderScaleFor(std::nullopt, {1080, 2340}), 0.5f);
}

TEST(RenderScale, AntiAliasingKeepsTheSceneAtFullResolutionUnlessAskedOtherwise) {
  EXPECT_FLOAT_EQ(app::renderScaleFor(std::nullopt, {1080, 2340}, 4), 1.0f);
  EXPECT_FLOAT_EQ(app::renderScaleFor(0.5f, {1080, 2340}, 4), 0.5f);
}

}  // namespace
