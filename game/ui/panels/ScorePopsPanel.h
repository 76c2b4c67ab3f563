// The "+1" pops that rise over the fruit as pieces are cut, one after another from a fixed set.
#pragma once

#include <vector>

#include "game/ui/panels/HudBuilder.h"

namespace Tarnwick::Views {

struct ScorePopsLayout {
  // Spread above the knife, so a fast run of cuts reads as a spray rather than one flickering number.
  std::vector<glm::vec2> positions;
  glm::vec2 size{0.0f};
  float fontSize = 0.0f;
  Pop pop;
  template <class V>
  void visit(V& v) {
    v("positions", positions, kOffset, 1);
    v("size", size, kLength);
    v("fontSize", fontSize, kFontSize);
    v("pop", pop);
  }
};

void BuildScorePops(HudBuilder& hud, eng::SceneObject& safe, const ScorePopsLayout& layout);

}  // namespace Tarnwick::Views
