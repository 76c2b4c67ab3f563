// What flashes over the play: the frenzy banner with its burst of stars, the "delicious" banner in the
// level's juice colours, the burst at the end of a level and the next-level caption.
#pragma once

#include <vector>

#include "game/ui/panels/HudBuilder.h"

namespace Tarnwick::Views {

// The look both banners share: a word over turning rays.
struct BannerStyle {
  glm::vec2 size{0.0f}, raysSize{0.0f};
  glm::vec4 raysColour{0.0f};
  float raysTurn = 0.0f;  // degrees a second
  float fontSize = 0.0f;
  glm::vec4 colour{0.0f};
  Outline outline;
  Shadow shadow;
  template <class V>
  void visit(V& v) {
    v("size", size, kLength);
    v("raysSize", raysSize, kLength);
    v("raysColour", raysColour);
    v("raysTurn", raysTurn, kTurn);
    v("fontSize", fontSize, kFontSize);
    v("colour", colour);
    v("outline", outline);
    v("shadow", shadow);
  }
};

struct BannerSpot {
  glm::vec2 position{0.0f};
  Pop pop;
  template <class V>
  void visit(V& v) {
    v("position", position, kOffset);
    v("pop", pop);
  }
};

// Pieces flying out of a point: every third a circle, the others stars, in turn in the listed colours.
struct BurstStyle {
  glm::vec2 size{0.0f};
  float circleSize = 0.0f, starSize = 0.0f;
  std::vector<glm::vec4> colours;
  template <class V>
  void visit(V& v) {
    v("size", size, kLength);
    v("circleSize", circleSize, kLength);
    v("starSize", starSize, kLength);
    v("colours", colours, 1);
  }
};

struct BurstSpot {
  glm::vec2 position{0.0f};
  int pieces = 0;
  float distance = 0.0f, seconds = 0.0f;
  template <class V>
  void visit(V& v) {
    v("position", position, kOffset);
    v("pieces", pieces, 1, 100);
    v("distance", distance, kLength);
    v("seconds", seconds, kSeconds);
  }
};

struct NextLevelLayout {
  Place place;
  glm::vec4 colour{0.0f};
  float padding = 0.0f, fontSize = 0.0f;
  Pop pop;
  template <class V>
  void visit(V& v) {
    v.Merge(place);
    v("colour", colour);
    v("padding", padding, kLength);
    v("fontSize", fontSize, kFontSize);
    v("pop", pop);
  }
};

struct BannersLayout {
  BannerStyle banner;
  BurstStyle burst;
  BannerSpot frenzy;
  glm::vec4 frenzyTop{0.0f}, frenzyBottom{0.0f};  // the frenzy word's gradient
  BurstSpot frenzyBurst;
  BannerSpot delicious;
  BurstSpot levelEnd;
  NextLevelLayout nextLevel;
  template <class V>
  void visit(V& v) {
    v("banner", banner);
    v("burst", burst);
    v("frenzy", frenzy);
    v("frenzyTop", frenzyTop);
    v("frenzyBottom", frenzyBottom);
    v("frenzyBurst", frenzyBurst);
    v("delicious", delicious);
    v("levelEnd", levelEnd);
    v("nextLevel", nextLevel);
  }
};

void BuildBanners(HudBuilder& hud, eng::SceneObject& safe, const BannersLayout& layout);

}  // namespace Tarnwick::Views
