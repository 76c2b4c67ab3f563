// The settings pop-up over a dimmed screen: the sound and vibration switches, the privacy-policy link
// and the close button; a tap beside the panel closes it too.
#pragma once

#include "game/ui/panels/HudBuilder.h"

namespace Tarnwick::Views {

// A switch is a coloured bar with an icon and a phrase, green while on.
struct SwitchStyle {
  glm::vec2 size{0.0f};
  glm::vec4 on{0.0f}, off{0.0f};
  IconBox icon;
  Edges label;
  float fontSize = 0.0f;
  glm::vec4 labelColour{0.0f};
  template <class V>
  void visit(V& v) {
    v("size", size, kLength);
    v("on", on);
    v("off", off);
    v("icon", icon);
    v("label", label);
    v("fontSize", fontSize, kFontSize);
    v("labelColour", labelColour);
  }
};

struct PrivacyLinkLayout {
  Place place;
  float fontSize = 0.0f;
  glm::vec4 colour{0.0f};
  Edges underline;  // under the words, as wide as they are in every language
  glm::vec4 underlineColour{0.0f};
  template <class V>
  void visit(V& v) {
    v.Merge(place);
    v("fontSize", fontSize, kFontSize);
    v("colour", colour);
    v("underline", underline);
    v("underlineColour", underlineColour);
  }
};

struct SettingsLayout {
  glm::vec4 dim{0.0f};
  Place panel;
  glm::vec4 panelColour{0.0f};
  LabelBox title;
  SwitchStyle switches;
  float soundY = 0.0f, vibrationY = 0.0f;  // below the panel's top
  PrivacyLinkLayout privacy;
  RoundButtonLayout close;
  template <class V>
  void visit(V& v) {
    v("dim", dim);
    v("panel", panel);
    v("panelColour", panelColour);
    v("title", title);
    v("switch", switches);
    v("soundY", soundY, kOffset);
    v("vibrationY", vibrationY, kOffset);
    v("privacy", privacy);
    v("close", close);
  }
};

// Over the whole canvas, beside the safe area's screens.
void BuildSettingsMenu(HudBuilder& hud, eng::SceneObject& canvas, const SettingsLayout& layout);

}  // namespace Tarnwick::Views
