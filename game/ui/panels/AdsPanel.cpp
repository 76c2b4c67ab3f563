#include "game/ui/panels/AdsPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/HouseAdOverlay.h"

namespace Tarnwick::Views {

namespace {

eng::ui::LocalizedText& Caption(HudBuilder& hud, eng::SceneObject& parent, const char* name, const LabelBox& box,
                                const char* phrase, bool wrap = false) {
  auto& o = hud.Placed(name, parent, box.place);
  hud.Label(o, "", box.fontSize, box.colour).setWrap(wrap);
  return hud.Phrase(o, phrase);
}

void BuildBannerStrip(HudBuilder& hud, eng::SceneObject& safe, const AdsLayout& layout, HouseAdOverlay& overlay) {
  auto& strip = HudBuilder::Hidden(hud.Stretched("AdBanner", safe, layout.banner));
  hud.Picture(strip, "white", layout.bannerColour);
  overlay.bannerPicture = &hud.Icon(strip, "white", layout.bannerPicture);
  overlay.bannerHeadline = &Caption(hud, strip, "Headline", layout.bannerHeadline, "AdSkinHeadline");
  Caption(hud, strip, "Tag", layout.bannerTag, "AdTag");
  overlay.banner = &strip;
}

void BuildFullScreen(HudBuilder& hud, eng::SceneObject& canvas, const AdsLayout& layout, HouseAdOverlay& overlay) {
  auto& screen = HudBuilder::Hidden(hud.Node("AdScreen", canvas));
  hud.Picture(screen, "white", layout.screen);
  // Takes every tap that misses the close button, so none reaches the game behind the ad.
  hud.Press(screen, [] {});
  auto& safe = hud.SafeContent(screen);
  auto& card = hud.Placed("Card", safe, layout.card);
  hud.Picture(card, "rounded", layout.cardColour, true);
  overlay.picture = &hud.Icon(card, "white", layout.picture);
  overlay.headline = &Caption(hud, card, "Headline", layout.headline, "AdSkinHeadline", true);
  overlay.countdown = &Caption(hud, card, "Countdown", layout.countdown, "AdTag");
  Caption(hud, card, "Tag", layout.tag, "AdTag");
  overlay.closeButton = &HudBuilder::Hidden(
      hud.RoundButton("AdClose", safe, layout.close, "cross", [&overlay] { overlay.CloseClicked(); }));
  overlay.screen = &screen;
}

}  // namespace

HouseAdOverlay& BuildAds(HudBuilder& hud, eng::SceneObject& canvas, const AdsLayout& layout) {
  auto& root = hud.Node("Ads", canvas);
  auto& overlay = root.addBehaviour<HouseAdOverlay>();
  BuildBannerStrip(hud, hud.SafeContent(root), layout, overlay);
  BuildFullScreen(hud, root, layout, overlay);
  return overlay;
}

}  // namespace Tarnwick::Views
