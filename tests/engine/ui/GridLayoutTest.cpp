// Grid layout: cells placed in rows of a fixed column count, spacing and padding, centred rows, and
// children that are switched off making room.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/GridLayout.h"

namespace eng::ui::testing {
namespace {

TEST(GridLayout, CellsFillRowsLeftToRightThenTopToBottom) {
  GridLayout grid;
  grid.setCellSize({100, 50}).setSpacing({10, 20}).setColumns(3).setPadding({5, 0, 5, 8});
  const glm::vec2 size(400, 300);
  struct Case {
    int index;
    glm::vec2 corner;
  };
  for (const Case& c : {Case{0, {5, 8}}, Case{1, {115, 8}}, Case{2, {225, 8}}, Case{3, {5, 78}}, Case{7, {115, 148}}})
    EXPECT_EQ(grid.cellCorner(c.index, 8, size), c.corner) << c.index;
  grid.setAlignment(GridLayout::Alignment::UpperCenter);
  // Three columns are 320 wide in 390 of room: 35 on each side.
  EXPECT_EQ(grid.cellCorner(0, 8, size), glm::vec2(40, 8));
  // A single cell sits in the middle.
  EXPECT_EQ(grid.cellCorner(0, 1, size), glm::vec2(150, 8));
  grid.setAlignment(GridLayout::Alignment::MiddleCenter);
  EXPECT_EQ(grid.cellCorner(0, 1, size), glm::vec2(150, 8 + (292 - 50) / 2.0f));
  grid.setColumns(0);
  EXPECT_EQ(grid.columns(), 1);
}

class GridInCanvas : public UiFixture {};

TEST_F(GridInCanvas, ActiveChildrenTakeTheCellsInOrder) {
  auto& row = element("Row");
  rect(row).place({0, 0}, {0, 0}, {380, 28});
  row.addBehaviour<GridLayout>().setCellSize({118, 28}).setSpacing({12, 0}).setColumns(3).setAlignment(
      GridLayout::Alignment::MiddleCenter);
  SceneObject* cells[3];
  for (int i = 0; i < 3; ++i) cells[i] = &element("Cell" + std::to_string(i), &row);
  frame();
  // 378 units of cells and gaps in a 380 unit row, one unit to spare on each side.
  EXPECT_EQ(rect(*cells[0]).rect(), (Rect{{1, 0}, {119, 28}}));
  EXPECT_EQ(rect(*cells[2]).rect(), (Rect{{261, 0}, {379, 28}}));
  // Two segments: centred, where the first two of three would not be.
  cells[2]->setActive(false);
  frame();
  EXPECT_EQ(rect(*cells[0]).rect(), (Rect{{66, 0}, {184, 28}}));
  EXPECT_EQ(rect(*cells[1]).rect(), (Rect{{196, 0}, {314, 28}}));
}

}  // namespace
}  // namespace eng::ui::testing
