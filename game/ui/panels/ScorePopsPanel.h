// The pops over the fruit as pieces are cut, one after another from a fixed ring; the one shown carries the
// running count of the cuts ("+1", "+2", ...) and the one before it goes, so fast cuts stay readable.
#pragma once

#include <vector>

#include "game/ui/panels/HudBuilder.h"

namespace Tarnwick::Views {

struct ScorePopsLayout {
  // One per pop of the ring, close together above the knife: each new count lands a little aside from the
  // last, so it reads as a bump of one number rather than a jump.
  std::vector<glm::vec2> positions;
  glm::vec2 size{0.0f};
  float fontSize = 0.0f;
  Pop pop;
  float streakSeconds = 0.0f;  // without a cut, the count starts again after this
  template <class V>
  void visit(V& v) {
    v("positions", positions, kOffset, 1);
    v("size", size, kLength);
    v("fontSize", fontSize, kFontSize);
    v("pop", pop);
    v("streakSeconds", streakSeconds, kSeconds);
  }
};

void BuildScorePops(HudBuilder& hud, eng::SceneObject& safe, const ScorePopsLayout& layout);

}  // namespace Tarnwick::Views
