// The game-over screen: the red title that grows in and the pulsing restart button.
#pragma once

#include "game/ui/panels/HudBuilder.h"

namespace Tarnwick::Views {

struct GameOverLayout {
  LabelBox title;
  Outline titleOutline;
  Shadow titleShadow;
  Pop titlePop;
  PulsingPill restart;
  template <class V>
  void visit(V& v) {
    v("title", title);
    v("titleOutline", titleOutline);
    v("titleShadow", titleShadow);
    v("titlePop", titlePop);
    v("restart", restart);
  }
};

void BuildGameOver(HudBuilder& hud, eng::SceneObject& safe, const GameOverLayout& layout);

}  // namespace Tarnwick::Views
