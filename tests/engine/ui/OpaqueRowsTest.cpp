// Which screen rows the scene still shows under the interface's opaque rectangles.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/ui/OpaqueRows.h"

namespace eng::ui {
namespace {

TEST(OpaqueRows, OnlyWholeRowsOfFullWidthBandsFromEitherEdgeAreHidden) {
  const glm::ivec2 screen(1080, 2340);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  auto band = [](float low, float high, float left = 0.0f, float right = 1080.0f) {
    return Rect{{left, low}, {right, high}};
  };
  struct Case {
    std::string what;
    std::vector<Rect> opaque;
    int bottom, top;
  };
  const std::vector<Case> cases = {
      {"nothing opaque", {}, 0, 2340},
      {"a strip along the bottom", {band(0, 131)}, 131, 2340},
      {"a strip along the top, reaching past the screen", {band(2200, 2400, -5, 1100)}, 0, 2200},
      {"both strips", {band(0, 131), band(2200, 2340)}, 131, 2200},
      {"a strip one pixel short of the width", {band(0, 131, 0, 1079)}, 0, 2340},
      {"a strip that leaves part of the first row", {band(0.4f, 131)}, 0, 2340},
      {"a part row at the inner edge still shows", {band(0, 130.6f)}, 130, 2340},
      {"a strip floating in the middle", {band(900, 1000)}, 0, 2340},
      {"strips that touch carry on", {band(60, 131), band(0, 60)}, 131, 2340},
      {"a gap between strips stops them", {band(0, 60), band(61, 131)}, 60, 2340},
      {"the whole screen", {band(-1, 2341)}, 2340, 2340},
      {"bands from both edges that meet", {band(0, 1200), band(1100, 2340)}, 2340, 2340},
      {"not a number", {band(nan, 131), Rect{{nan, 0}, {1080, 131}}, band(0, nan)}, 0, 2340},
      {"upside down", {Rect{{0, 131}, {1080, 0}}}, 0, 2340},
  };
  for (const Case& c : cases) {
    const RowSpan rows = rowsLeftVisible(c.opaque, screen);
    EXPECT_EQ(rows.bottom, c.bottom) << c.what;
    EXPECT_EQ(rows.top, c.top) << c.what;
    EXPECT_EQ(rows.empty(), c.bottom == c.top) << c.what;
  }
}

}  // namespace
}  // namespace eng::ui
