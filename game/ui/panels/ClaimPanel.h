// The claim panel after the blender: the post-blend line, the juice and café bonus lines, the total in
// coins, the video button that multiplies the reward and the plain claim button.
#pragma once

#include "game/ui/panels/HudBuilder.h"

namespace Tarnwick::Views {

// A line of the breakdown, centred: an icon, the phrase, and the amount right after it.
struct ClaimLineStyle {
  glm::vec2 size{0.0f};
  float spacing = 0.0f;
  glm::vec2 iconSize{0.0f};
  float fontSize = 0.0f;
  glm::vec4 colour{0.0f};
  template <class V>
  void visit(V& v) {
    v("size", size, kLength);
    v("spacing", spacing, kLength);
    v("iconSize", iconSize, kLength);
    v("fontSize", fontSize, kFontSize);
    v("colour", colour);
  }
};

struct ClaimLineSpot {
  float y = 0.0f;  // below the panel's top
  glm::vec4 iconColour{0.0f};
  template <class V>
  void visit(V& v) {
    v("y", y, kOffset);
    v("iconColour", iconColour);
  }
};

struct ClaimTotalLayout {
  Place place;
  float spacing = 0.0f, coinSize = 0.0f, fontSize = 0.0f;
  glm::vec4 colour{0.0f};
  Outline outline;
  template <class V>
  void visit(V& v) {
    v.Merge(place);
    v("spacing", spacing, kLength);
    v("coinSize", coinSize, kLength);
    v("fontSize", fontSize, kFontSize);
    v("colour", colour);
    v("outline", outline);
  }
};

struct ClaimLayout {
  Place panel;
  glm::vec4 panelColour{0.0f};
  Pop pop;
  LabelBox title;
  ClaimLineStyle line;
  ClaimLineSpot juice, cafeBonus;
  IconBox rule;
  LabelBox totalCaption;
  ClaimTotalLayout total;
  PulsingPill multiply;
  PillLayout claim;
  template <class V>
  void visit(V& v) {
    v("panel", panel);
    v("panelColour", panelColour);
    v("pop", pop);
    v("title", title);
    v("line", line);
    v("juice", juice);
    v("cafeBonus", cafeBonus);
    v("rule", rule);
    v("totalCaption", totalCaption);
    v("total", total);
    v("multiply", multiply);
    v("claim", claim);
  }
};

void BuildClaimPanel(HudBuilder& hud, eng::SceneObject& safe, const ClaimLayout& layout);

}  // namespace Tarnwick::Views
