// The rating question over a dimmed screen: "like the game?", a line asking for a moment, five stars
// that each submit their number when tapped (the filled star over each lights up as far as the rating
// goes), and a "not now" button that closes the panel.
#pragma once

#include "game/ui/panels/HudBuilder.h"

namespace Tarnwick::Views {

struct RateLayout {
  glm::vec4 dim{0.0f};
  Place panel;
  glm::vec4 panelColour{0.0f};
  LabelBox title;
  LabelBox message;
  Place stars;            // the row of five
  float starSize = 0.0f;  // each star's width and height
  float starStep = 0.0f;  // from one star's centre to the next
  glm::vec4 starEmpty{0.0f}, starFull{0.0f};
  PillLayout notNow;
  template <class V>
  void visit(V& v) {
    v("dim", dim);
    v("panel", panel);
    v("panelColour", panelColour);
    v("title", title);
    v("message", message);
    v("stars", stars);
    v("starSize", starSize, kLength);
    v("starStep", starStep, kLength);
    v("starEmpty", starEmpty);
    v("starFull", starFull);
    v("notNow", notNow);
  }
};

// Over the whole canvas, above every other panel; fills the controller's ratePanel and ratedStars.
void BuildRatePanel(HudBuilder& hud, eng::SceneObject& canvas, const RateLayout& layout);

}  // namespace Tarnwick::Views
