// The whole game scene with a shop panel built into its canvas the way a panel builder would: one
// object per widget the panel and its tiles are handed, no renderer. The panel replaces the HUD's
// shop panel as the one UIController::ToggleShop shows, and the game gets the shipped tile colours.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/NullAudioOutput.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/gameplay/AudioController.h"
#include "game/shop/CafeListItemView.h"
#include "game/shop/EnvironmentController.h"
#include "game/shop/ShopPanel.h"
#include "game/shop/ShopPanelItemView.h"
#include "game/signals/CafeItemChangedSignal.h"
#include "game/signals/ShopItemChangedSignal.h"
#include "game/ui/UIController.h"
#include "support/GameHarness.h"

namespace Tarnwick::Testing {

// Gives shop tests a panel they can open, tap and inspect without drawing anything. LaunchWithShop
// starts the game, installs the counting audio output and builds the panel: an inactive root
// first, then the tabs with one tile per skin and café, then the two detail areas, and last the
// hand-over to the game. Tests then open the shop, tap tiles by catalogue index and read the
// outcome from the views, the save file or the sound count. The panel pointer and tile lists are
// empty until the panel is built.
class ShopHarness : public GameHarness {
 protected:
  using ShopPanel = Views::Shop::ShopPanel;
  using SkinTile = Views::Shop::ShopPanelItemView;
  using CafeTile = Views::Shop::CafeListItemView;

  // Launches the game and builds the panel, hidden, as the next opening of the shop will show it.
  Views::GameController& LaunchWithShop(int frames = 1) {
    // The launch must come first: building the panel needs the active scene, the UI controller and
    // the loaded content.
    Views::GameController& gc = Launch(frames);
    runtime().provide<eng::AudioOutput>(&audio);
    BuildPanel();
    return gc;
  }

  void BuildPanel() {
    // Building again would otherwise append to the old lists, and TapSkin(0) would still reach a
    // tile of the earlier panel.
    skinTiles.clear();
    cafeTiles.clear();
    eng::Scene& scene = *runtime().activeScene();
    // The root hangs under the UI controller's object and is switched off before any view is
    // added, so no view wakes while its fields are still null.
    eng::SceneObject& root = scene.createObject("TestShopPanel", &game().uiController->object());
    root.setActive(false);  // the views wake when the shop first opens
    root.addBehaviour<eng::ui::RectTransform>().fill();
    panel = &root.addBehaviour<ShopPanel>();
    panel->_canvasRect = root.getBehaviour<eng::ui::RectTransform>();
    BuildTabs(scene, root);
    BuildSkinDetail(scene, root);
    BuildCafeDetail(scene, root);
    // The object is found by name and used without a null check, so the scene must hold an "Audio"
    // object with this behaviour.
    panel->audioControl = scene.find("Audio")->getBehaviour<Views::AudioController>();
    // This points into the harness's content, and BuySounds counts by the name of that same sound,
    // so the two cannot drift apart.
    panel->buySound = &content->sounds.buy;
    game().uiController->shopPanel = &root;
    game().shopColorData = &content->shopColors;
  }

  void OpenShop() { game().uiController->ToggleShop(true); }
  void CloseShop() { game().uiController->ToggleShop(false); }
  // Reads the root's own switch, not its parents', and needs a built panel.
  bool ShopShown() const { return panel->object().activeSelf(); }

  Views::EnvironmentController& env() { return *game().envControl; }
  // Reads the file again on each call, so it shows what was really saved and not what the running
  // game holds in memory.
  Views::SaveData Saved() { return saveFile->Load().data; }
  int BuySounds() const { return audio.countOf(content->sounds.buy.name()); }
  // The first skin of the catalogue with this condition, after the starting knife.
  int SkinWith(UnlockCondition condition) const {
    // Skipping index 0 matters for Level, which the starting knife also carries: a test that wants
    // a locked skin would otherwise get the one owned from the start.
    for (std::size_t i = 1; i < content->peelers.size(); ++i)
      if (content->peelers[i].condition == condition) return static_cast<int>(i);
    // The failure is recorded and 0 returned, so the caller carries on with a valid index while
    // the test is already marked as failed.
    ADD_FAILURE() << "the catalogue has no skin of condition " << static_cast<int>(condition);
    return 0;
  }
  const PeelerSkin& Skin(int index) const { return content->peelers.at(static_cast<std::size_t>(index)); }
  // The id is used as a position, so the list must be in id order. An id out of range throws; a
  // negative one turns into a huge index and throws too.
  const CafeData& Cafe(int id) const { return content->cafes.Cafes.at(static_cast<std::size_t>(id)); }
  // Calls the tile's handler directly, with no pointer event or layout involved, so it works even
  // on a tile that is hidden or off the screen.
  void TapSkin(int index) { skinTiles.at(static_cast<std::size_t>(index))->SelectItem(); }
  void TapCafe(int id) { cafeTiles.at(static_cast<std::size_t>(id))->SelectItem(); }

  // A null pointer counts as not shown, so a widget that was never wired fails an expectation
  // instead of crashing the test.
  static bool Shown(const eng::SceneObject* object) { return object && object->activeSelf(); }
  static bool Shown(const eng::ui::Button* button) { return button && button->object().activeSelf(); }

  ShopPanel* panel = nullptr;
  // Plain pointers to views that live on scene objects; position i is skin i in this list and café
  // i in the next.
  std::vector<SkinTile*> skinTiles;
  std::vector<CafeTile*> cafeTiles;
  eng::NullAudioOutput audio;

 private:
  // Gives each widget object its RectTransform before anything else is added, so the other
  // builders start here and never add one themselves.
  static eng::SceneObject& Node(eng::Scene& scene, eng::SceneObject& parent, const std::string& name) {
    auto& object = scene.createObject(name, &parent);
    object.addBehaviour<eng::ui::RectTransform>();
    return object;
  }
  // Text and LocalizedText share one object, with the Text added first; the panel is handed the
  // LocalizedText.
  static eng::ui::LocalizedText& Phrase(eng::Scene& scene, eng::SceneObject& parent, const std::string& name) {
    auto& object = Node(scene, parent, name);
    object.addBehaviour<eng::ui::Text>();
    return object.addBehaviour<eng::ui::LocalizedText>();
  }
  static eng::ui::Button& Button(eng::Scene& scene, eng::SceneObject& parent, const std::string& name) {
    auto& object = Node(scene, parent, name);
    object.addBehaviour<eng::ui::Image>("white");
    return object.addBehaviour<eng::ui::Button>();
  }

  // One body serves both kinds of tile because they use the same field names; a field added to
  // only one of them cannot be set here.
  template <typename Tile>
  Tile& MakeTile(eng::Scene& scene, eng::SceneObject& grid, const std::string& name) {
    auto& object = Node(scene, grid, name);
    auto& background = object.addBehaviour<eng::ui::Image>("white");
    auto& tile = object.addBehaviour<Tile>();
    tile.background = &background;
    tile._image = &Node(scene, object, "Picture").addBehaviour<eng::ui::Image>();
    tile._border = &Node(scene, object, "Border").addBehaviour<eng::ui::Image>("white");
    // The fill is a child of the bar, so switching the bar off hides both.
    eng::SceneObject& bar = Node(scene, object, "Bar");
    tile._progressBar = &bar;
    tile._progressFill = &Node(scene, bar, "Fill").addBehaviour<eng::ui::Image>("white");
    tile._tick = &Node(scene, object, "Tick");
    tile._priceText = &Node(scene, object, "Price").addBehaviour<eng::ui::Text>();
    return tile;
  }

  void BuildTabs(eng::Scene& scene, eng::SceneObject& root) {
    panel->_cuttersStand = &Node(scene, root, "CuttersStand");
    panel->_cafeStand = &Node(scene, root, "CafeStand");
    panel->_cuttersButton = &Node(scene, root, "CuttersButton");
    panel->_cuttersButtonActive = &Node(scene, root, "CuttersButtonActive");
    panel->_cafesButton = &Node(scene, root, "CafesButton");
    panel->_cafesButtonActive = &Node(scene, root, "CafesButtonActive");
    auto& cutters = Node(scene, root, "CutterList");
    panel->_cutterList = &cutters;
    panel->_gridLayoutGroup = &cutters.addBehaviour<eng::ui::GridLayout>();
    panel->_gridLayoutGroup->setCellSize({200.0f, 200.0f});
    // Tiles are made in catalogue order, so the tile's place in the grid, its place in skinTiles
    // and the skin's index are the same number.
    for (std::size_t i = 0; i < content->peelers.size(); ++i)
      skinTiles.push_back(&MakeTile<SkinTile>(scene, cutters, "Skin" + std::to_string(i)));
    auto& cafes = Node(scene, root, "CafeList");
    panel->_cafeList = &cafes;
    panel->_cafeLayoutGroup = &cafes.addBehaviour<eng::ui::GridLayout>();
    for (std::size_t i = 0; i < content->cafes.Cafes.size(); ++i)
      cafeTiles.push_back(&MakeTile<CafeTile>(scene, cafes, "Cafe" + std::to_string(i)));
    // Must follow the loop, since it copies the pointers gathered so far. Café tiles are handed
    // over as a list; skin tiles are not, and hang under the cutter list.
    panel->_cafeListItems.assign(cafeTiles.begin(), cafeTiles.end());
  }

  void BuildSkinDetail(eng::Scene& scene, eng::SceneObject& root) {
    panel->_selectedItemImage = &Node(scene, root, "SelectedItem").addBehaviour<eng::ui::Image>();
    panel->_nameText = &Phrase(scene, root, "Name");
    // Has to be set before the next three lines, which use it as the parent. Fill, count and info
    // then appear and vanish together with this view.
    panel->_progressView = &Node(scene, root, "ProgressView");
    panel->_progressFill = &Node(scene, *panel->_progressView, "Fill").addBehaviour<eng::ui::Image>("white");
    panel->_progressText = &Node(scene, *panel->_progressView, "Count").addBehaviour<eng::ui::Text>();
    panel->_infoText = &Phrase(scene, *panel->_progressView, "Info");
    panel->_playButtonView = &Node(scene, root, "PlayView");
    panel->_watchAdView = &Node(scene, root, "WatchView");
    panel->_buyButton = &Button(scene, root, "Buy");
    // The label sits under the button, so hiding the button hides its text.
    panel->_buyText = &Node(scene, panel->_buyButton->object(), "Label").addBehaviour<eng::ui::Text>("Buy");
  }

  void BuildCafeDetail(eng::Scene& scene, eng::SceneObject& root) {
    panel->_cafeSelectedImage = &Node(scene, root, "SelectedCafe").addBehaviour<eng::ui::Image>();
    panel->_cafeNameText = &Phrase(scene, root, "CafeName");
    panel->_cafeOfferText = &Phrase(scene, root, "CafeOffer");
    // As with the skins, this view must exist before its fill, count and info are made. The name
    // and the offer hang from the root instead, so they stay visible when the progress is hidden.
    panel->_cafeProgressView = &Node(scene, root, "CafeProgressView");
    panel->_cafeProgressFill = &Node(scene, *panel->_cafeProgressView, "Fill").addBehaviour<eng::ui::Image>("white");
    panel->_cafeProgressText = &Node(scene, *panel->_cafeProgressView, "Count").addBehaviour<eng::ui::Text>();
    panel->_cafeInfoText = &Phrase(scene, *panel->_cafeProgressView, "Info");
    panel->_cafePlayButtonView = &Node(scene, root, "CafePlayView");
    panel->_cafeBuyButton = &Button(scene, root, "CafeBuy");
    panel->_cafeBuyText = &Node(scene, panel->_cafeBuyButton->object(), "Label").addBehaviour<eng::ui::Text>("Buy");
  }
};

}  // namespace Tarnwick::Testing
