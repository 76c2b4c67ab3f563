// The screen while the blender runs: one of the pre-blend lines, pulsing over the blender.
#pragma once

#include "game/ui/panels/HudBuilder.h"

namespace Tarnwick::Views {

struct BlendingLayout {
  TextBox preBlender;
  Pulse pulse;
  template <class V>
  void visit(V& v) {
    v("preBlender", preBlender);
    v("pulse", pulse);
  }
};

void BuildBlending(HudBuilder& hud, eng::SceneObject& safe, const BlendingLayout& layout);

}  // namespace Tarnwick::Views
