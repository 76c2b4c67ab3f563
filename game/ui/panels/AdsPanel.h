// The house ads' place on screen: a banner strip at the bottom of the safe area, and a full-screen card
// for interstitials and rewarded videos with the promoted skin or café, its countdown and a close button.
#pragma once

#include "game/ui/panels/HudBuilder.h"

namespace Tarnwick::Views {

class HouseAdOverlay;

struct AdsLayout {
  glm::vec4 screen{0.0f};  // the backdrop over the whole screen
  Edges banner;            // in the safe area
  glm::vec4 bannerColour{0.0f};
  IconBox bannerPicture;
  LabelBox bannerHeadline;
  LabelBox bannerTag;
  Place card;  // in the safe area
  glm::vec4 cardColour{0.0f};
  IconBox picture;  // the rest in the card
  LabelBox headline;
  LabelBox countdown;
  LabelBox tag;
  RoundButtonLayout close;  // in the safe area, clear of the card
  template <class V>
  void visit(V& v) {
    v("screen", screen);
    v("banner", banner);
    v("bannerColour", bannerColour);
    v("bannerPicture", bannerPicture);
    v("bannerHeadline", bannerHeadline);
    v("bannerTag", bannerTag);
    v("card", card);
    v("cardColour", cardColour);
    v("picture", picture);
    v("headline", headline);
    v("countdown", countdown);
    v("tag", tag);
    v("close", close);
  }
};

// Built last, so it lies over every other panel and takes the taps while it shows.
HouseAdOverlay& BuildAds(HudBuilder& hud, eng::SceneObject& canvas, const AdsLayout& layout);

}  // namespace Tarnwick::Views
