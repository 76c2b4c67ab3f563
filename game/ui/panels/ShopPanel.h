// The shop's full-screen panel: its backdrop, title and close button, the two tab buttons, the detail
// area of the item in view and the grids of tiles under it, wired to the shop's views.
//
// The grids are laid out in a zoomed-out area: the shop's grid rules size the café cells 450 or 380
// units, which suits a screen a few times wider than the HUD's reference width, so the grids live in
// an area `gridZoom` times as large as the space they get on screen, drawn that many times smaller.
#pragma once

#include "game/ui/panels/HudBuilder.h"

namespace Tarnwick::Views {

// A tab button: drawn plain while the other tab is shown, and in the active colours while its own is.
struct ShopTabLayout {
  Place cutters, cafes;
  float fontSize = 0.0f;
  glm::vec4 colour{0.0f}, ink{0.0f}, activeColour{0.0f}, activeInk{0.0f};
  template <class V>
  void visit(V& v) {
    v("cutters", cutters);
    v("cafes", cafes);
    v("fontSize", fontSize, kFontSize);
    v("colour", colour);
    v("ink", ink);
    v("activeColour", activeColour);
    v("activeInk", activeInk);
  }
};

// A small bar: its track and its fill.
struct ShopBarLayout {
  Edges place;
  glm::vec4 track{0.0f}, fill{0.0f};
  template <class V>
  void visit(V& v) {
    v("place", place);
    v("track", track);
    v("fill", fill);
  }
};

// One tile, in the grid's zoomed units; the border shows as the rim the background leaves uncovered.
struct ShopTileLayout {
  float border = 0.0f;
  Edges picture;
  ShopBarLayout bar;
  IconBox tick;
  glm::vec4 tickDisc{0.0f};
  LabelBox price;
  IconBox lock;
  glm::vec4 lockDisc{0.0f};
  template <class V>
  void visit(V& v) {
    v("border", border, kLength);
    v("picture", picture);
    v("bar", bar);
    v("tick", tick);
    v("tickDisc", tickDisc);
    v("price", price);
    v("lock", lock);
    v("lockDisc", lockDisc);
  }
};

// The area of the item in view: a card with a stand and the item's picture, its name, a line of offer
// (cafés only) and the action views: play, buy, or the condition's progress with the watch button.
struct ShopDetailLayout {
  Edges card;
  glm::vec4 cardColour{0.0f};
  Place stand;
  glm::vec4 standColour{0.0f};
  Edges picture;
  LabelBox name, offer;
  PillLayout play, buy, watch;
  Place progress;
  ShopBarLayout bar;
  LabelBox count, info;
  template <class V>
  void visit(V& v) {
    v("card", card);
    v("cardColour", cardColour);
    v("stand", stand);
    v("standColour", standColour);
    v("picture", picture);
    v("name", name);
    v("offer", offer);
    v("play", play);
    v("buy", buy);
    v("watch", watch);
    v("progress", progress);
    v("bar", bar);
    v("count", count);
    v("info", info);
  }
};

struct ShopLayout {
  glm::vec4 backdrop{0.0f};
  TextBox title;
  RoundButtonLayout close;
  ShopTabLayout tabs;
  ShopDetailLayout detail;
  Edges grids;
  float gridZoom = 0.0f;
  float skinCell = 0.0f;  // in the grid's zoomed units, like the café cells
  ShopTileLayout tile;
  template <class V>
  void visit(V& v) {
    v("backdrop", backdrop);
    v("title", title);
    v("close", close);
    v("tabs", tabs);
    v("detail", detail);
    v("grids", grids);
    v("gridZoom", gridZoom, {1.0f, 10.0f});
    v("skinCell", skinCell, {1.0f, 4000.0f});
    v("tile", tile);
  }
};

// What the catalogue puts in the shop: one tile per skin and per café.
struct ShopStock {
  int skins = 0;
  int cafes = 0;
};

// Over the whole canvas, beside the safe area's screens. The panel's sound and audio controller are
// the scene's to give (they live outside the HUD).
void BuildShopPanel(HudBuilder& hud, eng::SceneObject& canvas, const ShopLayout& layout, const ShopStock& stock);

}  // namespace Tarnwick::Views
