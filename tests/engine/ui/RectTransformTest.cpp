// Where elements land: anchors, pivots and offsets inside the parent, the reference-resolution scale on
// two phone screens, animated moves, and what the canvas does with a safe area it is told about.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace eng::ui::testing {
namespace {

TEST(RectTransform, AnchorsPivotAndOffsetsPlaceTheRectangleInItsParent) {
  const Rect parent{{100.0f, 200.0f}, {500.0f, 1000.0f}};  // 400 x 800
  struct Case {
    const char* what;
    glm::vec2 anchorMin, anchorMax, pivot, position, size;
    float scale;
    Rect expected;
  };
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, 1.0f, {{250, 575}, {350, 625}}},
      {"hung from the top edge by its top",
       {0.5f, 1},
       {0.5f, 1},
       {0.5f, 1},
       {0, -20},
       {100, 50},
       1.0f,
       {{250, 930}, {350, 980}}},
      {"bottom-left corner, pivot centred",
       {0, 0},
       {0, 0},
       {0.5f, 0.5f},
       {30, 40},
       {20, 20},
       1.0f,
       {{120, 230}, {140, 250}}},
      {"offsets count in reference units",
       {1, 1},
       {1, 1},
       {1, 1},
       {-10, -10},
       {100, 50},
       2.0f,
       {{280, 880}, {480, 980}}},
      {"stretched across the bottom half",
       {0, 0},
       {1, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {0, 0},
       1.0f,
       {{100, 200}, {500, 600}}},
  };
  for (const Case& c : cases) {
    RectTransform rt;
    rt.setAnchors(c.anchorMin, c.anchorMax).setPivot(c.pivot);
    rt.setSizeDelta(c.size).setAnchoredPosition(c.position);
    EXPECT_EQ(rt.computeRect(parent, c.scale), c.expected) << c.what;
  }
}

TEST(RectTransform, PositionAndSizeAreAnotherWayToSayTheOffsets) {
  RectTransform rt;
  rt.setAnchors({0, 0}, {1, 1}).setPivot({0.25f, 0.75f});
  rt.setOffsetMin({10, 20}).setOffsetMax({-30, -40});
  EXPECT_EQ(rt.sizeDelta(), glm::vec2(-40, -60));
  EXPECT_EQ(rt.anchoredPosition(), glm::vec2(0, -25));
  // A new size keeps the pivot where it was.
  rt.setSizeDelta({0, 0});
  EXPECT_EQ(rt.anchoredPosition(), glm::vec2(0, -25));
  EXPECT_EQ(rt.offsetMin(), glm::vec2(0, -25));
}

TEST(RectTransform, OffsetsThatCrossLeaveAnEmptyElementNotANegativeOne) {
  RectTransform rt;
  rt.stretch({0, 0}, {1, 1}, {60, 0}, {-60, 0});
  const Rect r = rt.computeRect(Rect{{0, 0}, {100, 100}}, 1.0f);
  EXPECT_EQ(r.width(), 0.0f);
  EXPECT_EQ(r.min.x, 50.0f);
}

TEST(Screen, AReportedSafeAreaIsCutToTheScreen) {
  EXPECT_EQ(Screen::make({540, 960}, {0, 40, 540, 880}).safeArea, glm::vec4(0, 40, 540, 880));
  EXPECT_EQ(Screen::make({540, 960}, {-10, 0, 600, 2000}).safeArea, glm::vec4(0, 0, 540, 960));
  EXPECT_EQ(Screen::make({540, 960}, {0, 0, 0, 0}).safeArea, glm::vec4(0, 0, 540, 960)) << "empty: the whole screen";
  EXPECT_EQ(Screen::make({0, -5}, {0, 0, 1, 1}).size, glm::vec2(1, 1));
}

class CanvasLayout : public UiFixture {};

TEST_F(CanvasLayout, ReferenceScaleFitsTheDesignOnASmallAndATallScreen) {
  auto& bar = element("TopBar");
  rect(bar).place({0.5f, 1.0f}, {0, -20}, {200, 60});
  auto& full = element("Full");
  rect(full).fill(10.0f);

  canvas->setScreen(Screen::make({540, 960}, {0, 0, 540, 960}));
  frame();
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
  EXPECT_EQ(rect(bar).rect(), (Rect{{170, 880}, {370, 940}}));
  EXPECT_EQ(rect(full).rect(), (Rect{{10, 10}, {530, 950}}));

  // Twice as wide, more than twice as tall: the width decides, the extra height goes to the anchors.
  canvas->setScreen(Screen::make({1080, 2340}, {0, 0, 1080, 2340}));
  frame();
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
  EXPECT_EQ(rect(bar).rect(), (Rect{{340, 2180}, {740, 2300}}));
  EXPECT_EQ(rect(full).rect(), (Rect{{20, 20}, {1060, 2320}}));
}

TEST_F(CanvasLayout, ScreenListenersHearEachNewScreenOnceBeforeTheLayout) {
  auto& panel = element("Panel");
  rect(panel).fill();
  int heard = 0;
  // A safe-area fit as the game does it: anchors from the safe area, offsets untouched.
  canvas->addScreenListener([&](const Screen& s) {
    ++heard;
    rect(panel).setAnchors({s.safeArea.x / s.size.x, s.safeArea.y / s.size.y},
                           {(s.safeArea.x + s.safeArea.z) / s.size.x, (s.safeArea.y + s.safeArea.w) / s.size.y});
  });
  frame();
  EXPECT_EQ(heard, 1) << "the first layout announces the screen";
  canvas->setScreen(Screen::make({1080, 2340}, {0, 68, 1080, 2180}));
  frame();
  frame();
  EXPECT_EQ(heard, 2);
  EXPECT_EQ(rect(panel).rect(), (Rect{{0, 68}, {1080, 2248}}));
  canvas->setScreen(Screen::make({1080, 2340}, {0, 68, 1080, 2180}));
  frame();
  EXPECT_EQ(heard, 2) << "the same screen again is no news";
}

TEST_F(CanvasLayout, AnimatedMovesChangeWhereAnElementIsDrawnNotWhereItIsLaidOut) {
  auto& box = element("Box");
  rect(box).place({0, 0}, {100, 100}, {100, 100});  // 100..200 both ways
  auto& child = element("Child", &box);
  rect(child).fill();
  box.transform().setLocalScale({2, 2, 1});  // about the pivot at the bottom-left corner
  frame();
  EXPECT_EQ(rect(child).rect(), (Rect{{100, 100}, {200, 200}}));
  EXPECT_TRUE(rect(child).containsScreenPoint({290, 290}));
  EXPECT_FALSE(rect(child).containsScreenPoint({90, 150}));
  box.transform().setLocalPosition({-100, 0, 0});  // reference units, then the scale applies about the pivot
  frame();
  EXPECT_TRUE(rect(child).containsScreenPoint({10, 150}));
  EXPECT_FALSE(rect(child).containsScreenPoint({250, 150}));
  box.transform().setLocalScale({0, 0, 1});
  frame();
  EXPECT_FALSE(rect(child).containsScreenPoint({0, 100})) << "scaled to nothing, nothing to hit";
}

}  // namespace
}  // namespace eng::ui::testing
