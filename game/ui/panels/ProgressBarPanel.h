// The three-segment progress bar under the top bar, one segment per fruit of the level: an empty
// back, a fill that grows as the peel comes off and swells when it changes, and a cross for a lost fruit.
#pragma once

#include "game/ui/panels/HudBuilder.h"

namespace Tarnwick::Views {

struct ProgressBarLayout {
  Place bar;
  glm::vec2 cell{0.0f};  // one segment
  float spacing = 0.0f;
  glm::vec2 crossCell{0.0f};
  float crossReach = 0.0f;  // how far the crosses' row stands out above and below the bar
  glm::vec4 backColour{0.0f}, fillColour{0.0f}, crossColour{0.0f};
  float fillBump = 0.0f;
  template <class V>
  void visit(V& v) {
    v.Merge(bar);
    v("cell", cell, kLength);
    v("spacing", spacing, kLength);
    v("crossCell", crossCell, kLength);
    v("crossReach", crossReach, kLength);
    v("backColour", backColour);
    v("fillColour", fillColour);
    v("crossColour", crossColour);
    v("fillBump", fillBump, kScale);
  }
};

void BuildProgressBar(HudBuilder& hud, eng::SceneObject& safe, const ProgressBarLayout& layout);

}  // namespace Tarnwick::Views
