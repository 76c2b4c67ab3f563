// How the shop's grids fit the screen: the column and spacing arithmetic, the café cell by screen
// shape, and the width a panel is measured at before it has ever been laid out.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/RectTransform.h"
#include "game/shop/ShopGrid.h"

namespace Tarnwick::Views::Shop {
namespace {

TEST(ShopGrid, ColumnsAndSpacingShareTheLeftoverWidthEquallyAmongTheGaps) {
  struct Case {
    float width, cell;
    int columns, spacing;
  };
  const Case cases[] = {
      {1000.0f, 300.0f, 3, 25},   // (1000 - 900) / 4
      {500.0f, 300.0f, 2, -33},   // two columns at least; (500 - 600) / 3 truncates toward zero
      {900.0f, 300.0f, 3, 0},     // an exact fit leaves no gap
      {1000.0f, 333.0f, 3, 0},    // 1 unit left over, shared by four gaps
      {1081.0f, 270.0f, 4, 0},    // floor(4.004)
      {540.0f, 200.0f, 2, 46},    // (540 - 400) / 3 = 46.67
      {1079.5f, 200.0f, 5, 13},   // the leftover's integer part (79) is divided, not 79.5
      {299.0f, 300.0f, 2, -100},  // narrower than one cell
      {0.0f, 300.0f, 2, -200},    // nothing to fit into
      {2000.0f, 180.0f, 11, 1},   // (2000 - 1980) / 12
      {600.0f, 0.0f, 2, 200},     // a cell of no width: two columns share the width
      {600.0f, -50.0f, 2, 200},   // nor a negative one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("width " + std::to_string(c.width) + " cell " + std::to_string(c.cell));
    const GridFit fit = FitGrid(c.width, c.cell);
    EXPECT_EQ(fit.columns, c.columns);
    EXPECT_EQ(fit.spacing, c.spacing);
  }
}

TEST(ShopGrid, WidthsNoScreenHasStayWithinAnInt) {
  const GridFit huge = FitGrid(1.0e30f, 1.0f);
  EXPECT_EQ(huge.columns, 10000);
  EXPECT_GT(huge.spacing, 0);
  const GridFit nan = FitGrid(std::numeric_limits<float>::quiet_NaN(), 100.0f);
  EXPECT_EQ(nan.columns, 2);
  EXPECT_EQ(nan.spacing, -66);
}

TEST(ShopGrid, CafeCellsAreSmallerOnTallNarrowScreens) {
  struct Case {
    float aspect, cell;
  };
  for (const Case& c :
       {Case{0.46f, 380.0f}, Case{0.4999f, 380.0f}, Case{0.5f, 450.0f}, Case{0.5625f, 450.0f}, Case{1.78f, 450.0f}}) {
    EXPECT_EQ(CafeCellSize(c.aspect), c.cell) << c.aspect;
  }
}

class ShopGridOnCanvas : public ::testing::Test {
 protected:
  void SetUp() override {
    runtime.registerScene(0, "Shop", [this](eng::Scene& scene) {
      auto& root = scene.createObject("Canvas");
      canvas = &root.addBehaviour<eng::ui::Canvas>();
      auto& safe = scene.createObject("Safe", &root);
      safe.addBehaviour<eng::ui::RectTransform>().fill(20.0f);
      auto& panelObject = scene.createObject("Panel", &safe);
      panel = &panelObject.addBehaviour<eng::ui::RectTransform>();
      panel->fill();
      grid = &panelObject.addBehaviour<eng::ui::GridLayout>();
      grid->setCellSize({150.0f, 150.0f});
    });
    runtime.loadScene(0);
  }
  eng::Runtime runtime;
  eng::ui::Canvas* canvas = nullptr;
  eng::ui::RectTransform* panel = nullptr;
  eng::ui::GridLayout* grid = nullptr;
};

TEST_F(ShopGridOnCanvas, APanelIsMeasuredInReferenceUnitsOnTheScreenItIsShownOn) {
  struct Case {
    glm::vec2 screen;
    float width, aspect;
    int columns, spacing;
  };
  // 1080x2340 is two pixels a unit, so its panel is as wide as on 540x960; a landscape screen is wider.
  const Case cases[] = {{{540.0f, 960.0f}, 500.0f, 0.5625f, 3, 12},
                        {{1080.0f, 2340.0f}, 500.0f, 0.4615f, 3, 12},
                        {{1920.0f, 1080.0f}, 1666.7f, 1.7778f, 11, 1}};
  for (const Case& c : cases) {
    canvas->setScreen(eng::ui::Screen::make(c.screen, {0.0f, 0.0f, c.screen.x, c.screen.y}));
    EXPECT_FALSE(panel->laidOut()) << "measured before any layout";
    EXPECT_NEAR(WidthInUnits(*panel), c.width, 0.1f);
    EXPECT_NEAR(ScreenAspect(*panel), c.aspect, 0.001f);
    const GridFit fit = ApplyFit(*grid, WidthInUnits(*panel));
    EXPECT_EQ(grid->columns(), c.columns);
    EXPECT_EQ(grid->spacing(), glm::vec2(static_cast<float>(c.spacing)));
    EXPECT_EQ(fit, (GridFit{c.columns, c.spacing}));
  }
}

}  // namespace
}  // namespace Tarnwick::Views::Shop
