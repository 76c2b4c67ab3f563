// The screens before a run: the pulsing "tap to play" hint, and the menu with the shop button and the
// free-coins video button.
#pragma once

#include "game/ui/panels/HudBuilder.h"

namespace Tarnwick::Views {

struct ShopButtonLayout {
  Place place;
  glm::vec4 colour{0.0f};
  IconBox icon;
  LabelBox label;
  Pop pop;
  template <class V>
  void visit(V& v) {
    v.Merge(place);
    v("colour", colour);
    v("icon", icon);
    v("label", label);
    v("pop", pop);
  }
};

struct MenuLayout {
  TextBox tapHint;
  Pulse tapHintPulse;
  ShopButtonLayout shopButton;
  PulsingPill freeCoins;
  template <class V>
  void visit(V& v) {
    v("tapHint", tapHint);
    v("tapHintPulse", tapHintPulse);
    v("shopButton", shopButton);
    v("freeCoins", freeCoins);
  }
};

void BuildMenu(HudBuilder& hud, eng::SceneObject& safe, const MenuLayout& layout);

}  // namespace Tarnwick::Views
