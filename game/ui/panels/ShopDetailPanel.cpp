// The detail area of each shop tab: the card with the item's stand and picture, its name, and the
// action views the panel switches between.
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shop/ShopPanel.h"
#include "game/ui/panels/ShopPanelParts.h"

namespace Tarnwick::Views {

namespace {

using eng::SceneObject;
namespace widgets = eng::ui;

// Searches depth first, the object itself before its children, and returns the first text found or
// null. The pill builder hands back only the button object, so this is how its label is reached.
widgets::Text* FindText(SceneObject& o) {
  if (auto* text = o.getBehaviour<widgets::Text>()) return text;
  for (std::size_t i = 0; i < o.childCount(); ++i)
    if (auto* text = FindText(o.child(i))) return text;
  return nullptr;
}

// The phrase key is left empty for the panel to fill when it shows an item. ShopWarmUp reads an
// empty key as the sign of such a text and prepares the letters of all the later phrases for it,
// so a fixed key here would change what gets warmed.
widgets::LocalizedText& Caption(HudBuilder& hud, SceneObject& parent, const char* name, const LabelBox& box,
                                bool wrap = false) {
  auto& o = hud.Placed(name, parent, box.place);
  hud.Label(o, "", box.fontSize, box.colour).setWrap(wrap);
  return hud.Phrase(o, "");
}

// Returns the face, not the card, so what the callers add lies on the coloured surface, above the
// shadow. The item's picture comes back through the last parameter.
SceneObject& Card(HudBuilder& hud, SceneObject& stand, const ShopDetailLayout& layout, widgets::Image*& picture) {
  auto& card = hud.Stretched("Card", stand, layout.card);
  hud.PanelShadow(card);
  auto& face = hud.Node("Face", card);
  hud.Picture(face, "rounded", layout.cardColour, true);
  auto& plate = hud.Placed("Stand", face, layout.stand);
  hud.Picture(plate, "circle", layout.standColour);
  auto& shown = hud.Stretched("Picture", plate, layout.picture);
  picture = &hud.Picture(shown, "white", glm::vec4(1.0f));
  // Keeps an item's picture in its own proportions, whatever the shape of the box.
  picture->setPreserveAspect(true);
  return face;
}

// The bar with its count over it and the condition's words under it.
SceneObject& Progress(HudBuilder& hud, SceneObject& face, const ShopDetailLayout& layout, widgets::Image*& fill,
                      widgets::Text*& count, widgets::LocalizedText*& info) {
  auto& view = hud.Placed("ProgressView", face, layout.progress);
  auto& bar = hud.Stretched("Bar", view, layout.bar.place);
  hud.Picture(bar, "pill", layout.bar.track, true);
  auto& filled = hud.Node("Fill", bar);
  fill = &hud.Picture(filled, "pill", layout.bar.fill, true);
  // The bar grows from the left by its fill amount: 0.4 shows the left 40 percent of the pill.
  fill->setFill(widgets::FillMethod::Horizontal, widgets::FillOrigin::Left);
  // Added to the bar after the fill, so the number is drawn over it.
  auto& number = hud.Placed("Count", bar, layout.count.place);
  count = &hud.Label(number, "", layout.count.fontSize, layout.count.colour);
  info = &Caption(hud, view, "Info", layout.info, true);
  return view;
}

// A pill that the panel shows and hides as a whole: the view object holds the button.
SceneObject& Action(HudBuilder& hud, SceneObject& face, const char* name, const PillLayout& pill, const char* icon,
                    const char* phrase, std::function<void()> onClick) {
  auto& view = hud.Node(name, face);
  hud.PillButton("Button", view, pill, icon, phrase, std::move(onClick));
  return view;
}

}  // namespace

// The card has to come first, since it makes the face that holds the rest. Play and watch are
// wrapped in view objects, while for buy the panel gets the button and its text directly. The
// handlers keep a reference to the panel, which must outlive these buttons.
void BuildSkinDetail(HudBuilder& hud, SceneObject& stand, const ShopDetailLayout& layout, Shop::ShopPanel& panel) {
  auto& face = Card(hud, stand, layout, panel._selectedItemImage);
  panel._nameText = &Caption(hud, face, "Name", layout.name);
  panel._progressView = &Progress(hud, face, layout, panel._progressFill, panel._progressText, panel._infoText);
  panel._playButtonView =
      &Action(hud, face, "PlayView", layout.play, "play", "ShopPlay", [&panel] { panel.PlayClicked(); });
  panel._watchAdView =
      &Action(hud, face, "WatchView", layout.watch, "video", "ShopWatchVideo", [&panel] { panel.WatchAdsClicked(); });
  auto& buy = hud.PillButton("BuyButton", face, layout.buy, "coin", "ShopBuy", [&panel] { panel.BuyClicked(); });
  panel._buyButton = buy.getBehaviour<widgets::Button>();
  // The text is kept apart from the button so that the panel can change the words on it; it is
  // null if the pill holds no text.
  panel._buyText = FindText(buy);
}

// Fills only the panel's café fields, so both tabs can share one layout and one panel without
// overwriting each other. Unlike the skin detail it has an offer line and no watch view, so the
// layout's watch pill goes unused here.
void BuildCafeDetail(HudBuilder& hud, SceneObject& stand, const ShopDetailLayout& layout, Shop::ShopPanel& panel) {
  auto& face = Card(hud, stand, layout, panel._cafeSelectedImage);
  panel._cafeNameText = &Caption(hud, face, "Name", layout.name);
  panel._cafeOfferText = &Caption(hud, face, "Offer", layout.offer);
  panel._cafeProgressView =
      &Progress(hud, face, layout, panel._cafeProgressFill, panel._cafeProgressText, panel._cafeInfoText);
  panel._cafePlayButtonView =
      &Action(hud, face, "CafePlayView", layout.play, "play", "ShopPlay", [&panel] { panel.PlayCafeClicked(); });
  auto& buy =
      hud.PillButton("CafeBuyButton", face, layout.buy, "coin", "ShopBuy", [&panel] { panel.BuyCafeClicked(); });
  panel._cafeBuyButton = buy.getBehaviour<widgets::Button>();
  panel._cafeBuyText = FindText(buy);
}

}  // namespace Tarnwick::Views
