// The pieces the HUD's layout is described with in content/hud.json: a placed rectangle, edges inset
// from the parent's, a text's shadow and outline, a pop and a pulse. Each lists its fields once, in
// `visit`, with the range a designer may set them in; the layout reader checks every one at start-up.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace Tarnwick::Views {

struct Range {
  float low, high;
};
inline constexpr Range kAnchor{0.0f, 1.0f};         // a point of the parent, 0 to 1 across it
inline constexpr Range kOffset{-4000.0f, 4000.0f};  // canvas units from an anchor
inline constexpr Range kLength{0.0f, 4000.0f};      // sizes, paddings, spacings, distances
inline constexpr Range kFontSize{4.0f, 400.0f};     // canvas units
inline constexpr Range kSeconds{0.0f, 60.0f};       // 0 where a pop stays shown
inline constexpr Range kScale{0.0f, 10.0f};         // scales, and shares of a size
inline constexpr Range kWidth{0.0f, 50.0f};         // outline widths, canvas units
inline constexpr Range kTurn{-3600.0f, 3600.0f};    // degrees a second

// A rectangle of `size` hung from the point `anchor` of its parent by the same point of itself, then
// moved by `position`.
struct Place {
  glm::vec2 anchor{0.0f}, position{0.0f}, size{0.0f};
  template <class V>
  void visit(V& v) {
    v("anchor", anchor, kAnchor);
    v("position", position, kOffset);
    v("size", size, kLength);
  }
};

// The lower-left and upper-right corners anchored to two points of the parent, then moved by the offsets.
struct Edges {
  glm::vec2 anchorMin{0.0f}, anchorMax{0.0f}, offsetMin{0.0f}, offsetMax{0.0f};
  template <class V>
  void visit(V& v) {
    v("anchorMin", anchorMin, kAnchor);
    v("anchorMax", anchorMax, kAnchor);
    v("offsetMin", offsetMin, kOffset);
    v("offsetMax", offsetMax, kOffset);
  }
};

struct Shadow {
  glm::vec4 colour{0.0f};
  glm::vec2 offset{0.0f};
  template <class V>
  void visit(V& v) {
    v("colour", colour);
    v("offset", offset, kOffset);
  }
};

struct Outline {
  glm::vec4 colour{0.0f};
  float width = 0.0f;
  template <class V>
  void visit(V& v) {
    v("colour", colour);
    v("width", width, kWidth);
  }
};

// A pop-up's grow-in: `seconds` 0 keeps it shown, anything more hides it when that time is over.
struct Pop {
  float seconds = 0.0f, startScale = 0.0f, rise = 0.0f, growTime = 0.0f, fadeTime = 0.0f;
  template <class V>
  void visit(V& v) {
    v("seconds", seconds, kSeconds);
    v("startScale", startScale, kScale);
    v("rise", rise, kOffset);
    v("growTime", growTime, kSeconds);
    v("fadeTime", fadeTime, kSeconds);
  }
};

struct Pulse {
  float amplitude = 0.0f, period = 0.0f;  // share of the size; seconds
  template <class V>
  void visit(V& v) {
    v("amplitude", amplitude, kScale);
    v("period", period, kSeconds);
  }
};

// A placed text.
struct TextBox {
  Place place;
  float fontSize = 0.0f;
  template <class V>
  void visit(V& v) {
    v.Merge(place);
    v("fontSize", fontSize, kFontSize);
  }
};

// A placed text in a colour of its own.
struct LabelBox {
  Place place;
  float fontSize = 0.0f;
  glm::vec4 colour{0.0f};
  template <class V>
  void visit(V& v) {
    v.Merge(place);
    v("fontSize", fontSize, kFontSize);
    v("colour", colour);
  }
};

// A placed picture in a colour.
struct IconBox {
  Place place;
  glm::vec4 colour{0.0f};
  template <class V>
  void visit(V& v) {
    v.Merge(place);
    v("colour", colour);
  }
};

// A round button of diameter `size` with an icon on it.
struct RoundButtonLayout {
  glm::vec2 anchor{0.0f}, position{0.0f};
  float size = 0.0f;
  glm::vec4 colour{0.0f}, iconColour{0.0f};
  template <class V>
  void visit(V& v) {
    v("anchor", anchor, kAnchor);
    v("position", position, kOffset);
    v("size", size, kLength);
    v("colour", colour);
    v("iconColour", iconColour);
  }
};

// A pill button with a phrase on it.
struct PillLayout {
  Place place;
  glm::vec4 colour{0.0f};
  float fontSize = 0.0f;
  template <class V>
  void visit(V& v) {
    v.Merge(place);
    v("colour", colour);
    v("fontSize", fontSize, kFontSize);
  }
};

// A pill button that swells and shrinks to draw the eye.
struct PulsingPill {
  PillLayout pill;
  Pulse pulse;
  template <class V>
  void visit(V& v) {
    v.Merge(pill);
    v("pulse", pulse);
  }
};

// A coin of diameter `size`.
struct CoinSpot {
  glm::vec2 anchor{0.0f}, position{0.0f};
  float size = 0.0f;
  template <class V>
  void visit(V& v) {
    v("anchor", anchor, kAnchor);
    v("position", position, kOffset);
    v("size", size, kLength);
  }
};

}  // namespace Tarnwick::Views
