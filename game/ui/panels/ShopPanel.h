// The shop's full-screen panel: its backdrop, title and close button, and the area under the title
// where the shop's item views go.
#pragma once

#include "game/ui/panels/HudBuilder.h"

namespace Tarnwick::Views {

struct ShopLayout {
  glm::vec4 backdrop{0.0f};
  TextBox title;
  Edges content;
  RoundButtonLayout close;
  template <class V>
  void visit(V& v) {
    v("backdrop", backdrop);
    v("title", title);
    v("content", content);
    v("close", close);
  }
};

// Over the whole canvas, beside the safe area's screens.
void BuildShopPanel(HudBuilder& hud, eng::SceneObject& canvas, const ShopLayout& layout);

}  // namespace Tarnwick::Views
