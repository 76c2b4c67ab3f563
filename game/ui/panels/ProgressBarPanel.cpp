/*
 * Builds three overlaid rows under one bar, then dresses cell i of each row in a single loop, so
 * one index means the same segment in the backs, fills and crosses. The rows, the fills' animators
 * and two sprite names are handed to the UI controller, which can then reach a segment by that
 * index.
 */
#include "game/ui/panels/ProgressBarPanel.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIController.h"

namespace Tarnwick::Views {

namespace {

// A level has at most three fruits.
constexpr int kSegments = 3;

// Three parents laid over each other, each a row of cells: backgrounds, fills and crosses line up
// because each shows the same number of segments, centred.
eng::SceneObject& Segments(HudBuilder& hud, eng::SceneObject& parent, const char* name, glm::vec2 cell, float spacing,
                           float reach) {
  auto& row = hud.Node(name, parent);
  // A reach of 10 gives offsets of -10 and 10, so the row is 20 taller than the bar and still
  // centred on it.
  HudBuilder::Rect(row).stretch({0, 0}, {1, 1}, {0.0f, -reach}, {0.0f, reach});
  row.addBehaviour<eng::ui::GridLayout>()
      .setCellSize(cell)
      .setSpacing({spacing, 0.0f})
      .setColumns(kSegments)
      .setAlignment(eng::ui::GridLayout::Alignment::MiddleCenter);
  // The cells are bare nodes named after the row, such as ProgressFill0 to ProgressFill2; the
  // caller adds their pictures.
  for (int i = 0; i < kSegments; ++i) hud.Node(std::string(name) + std::to_string(i), row);
  return row;
}

}  // namespace

void BuildProgressBar(HudBuilder& hud, eng::SceneObject& safe, const ProgressBarLayout& layout) {
  UIController& ui = hud.ui;
  auto& bar = hud.Placed("ProgressBar", safe, layout.bar);
  auto& back = Segments(hud, bar, "ProgressBack", layout.cell, layout.spacing, 0.0f);
  auto& fill = Segments(hud, bar, "ProgressFill", layout.cell, layout.spacing, 0.0f);
  auto& crosses = Segments(hud, bar, "Crosses", layout.crossCell, layout.spacing, layout.crossReach);
  for (int i = 0; i < kSegments; ++i) {
    const auto index = static_cast<std::size_t>(i);
    hud.Picture(back.child(index), "segment_empty", layout.backColour, true);
    auto& f = hud.Picture(fill.child(index), "segment_fill", layout.fillColour, true);
    f.setFill(eng::ui::FillMethod::Horizontal, eng::ui::FillOrigin::Left);
    f.setFillAmount(0.0f);
    // Appended in segment order, so entry i belongs to fill i as long as the list was empty
    // before. A second build on the same controller would add three more.
    ui.fruitAnims.push_back(&hud.Bumper(fill.child(index), layout.fillBump));
    hud.Picture(crosses.child(index), "cross", layout.crossColour).setPreserveAspect(true);
  }
  ui.backImagesParent = &back.transform();
  ui.fillImagesParent = &fill.transform();
  ui.crossesParent = &crosses;
  // The backs already start with this sprite; the filled one named below is not the sprite the
  // fills use.
  ui.emptySprite = "segment_empty";
  ui.filledSprite = "segment_full";
}

}  // namespace Tarnwick::Views
