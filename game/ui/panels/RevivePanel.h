// The revive offer over a dimmed screen: a ring that empties as the offer runs out around the video
// button that revives, and the "continue?" caption.
#pragma once

#include "game/ui/panels/HudBuilder.h"

namespace Tarnwick::Views {

struct ReviveLayout {
  glm::vec4 dim{0.0f};
  IconBox countdown;  // the ring's track
  glm::vec4 countdownFill{0.0f};
  RoundButtonLayout watch;
  Pulse watchPulse;
  TextBox caption;
  template <class V>
  void visit(V& v) {
    v("dim", dim);
    v("countdown", countdown);
    v("countdownFill", countdownFill);
    v("watch", watch);
    v("watchPulse", watchPulse);
    v("caption", caption);
  }
};

// Over the whole canvas, beside the safe area's screens.
void BuildRevivePanel(HudBuilder& hud, eng::SceneObject& canvas, const ReviveLayout& layout);

}  // namespace Tarnwick::Views
