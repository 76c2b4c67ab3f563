// The screen while the blender runs: one of the pre-blend lines, pulsing over the blender; and the blend
// panel, the ribbon the game controller grows open as the blend starts and shrinks away after the claim.
#pragma once

#include "game/ui/panels/HudBuilder.h"

namespace Tarnwick::Views {

// A ribbon with the level's cheer on it between two turning stars.
struct BlendPanelLayout {
  Place place;
  glm::vec4 colour{0.0f};
  Edges padding;
  float fontSize = 0.0f;
  IconBox leftStar, rightStar;
  float starTurn = 0.0f;
  template <class V>
  void visit(V& v) {
    v.Merge(place);
    v("colour", colour);
    v("padding", padding);
    v("fontSize", fontSize, kFontSize);
    v("leftStar", leftStar);
    v("rightStar", rightStar);
    v("starTurn", starTurn, kTurn);
  }
};

struct BlendingLayout {
  TextBox preBlender;
  Pulse pulse;
  BlendPanelLayout panel;
  template <class V>
  void visit(V& v) {
    v("preBlender", preBlender);
    v("pulse", pulse);
    v("panel", panel);
  }
};

// The blend panel is left hidden, at "SafeArea/BlendPanel" of the canvas.
void BuildBlending(HudBuilder& hud, eng::SceneObject& safe, const BlendingLayout& layout);

}  // namespace Tarnwick::Views
