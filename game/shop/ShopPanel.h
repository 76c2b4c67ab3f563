// The shop screen: a cutters tab and a cafés tab, each a grid of tiles and a detail area for the
// item in view, from which the player buys, watches a video toward a skin, or plays with the item.
// It talks to its tiles only through the four shop signals and to the game through GameController.
//
// Whoever builds the panel sets the scene fields below (any may stay null: that part is then left
// alone) and hides the panel's object; UIController::ToggleShop shows it. The tiles are separate
// views: ShopPanelItemView on each child of `_cutterList`'s grid, CafeListItemView in `_cafeListItems`.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/inject/Signal.h"
#include "engine/inject/View.h"
#include "game/shop/CafeListData.h"
#include "game/shop/PeelerSkin.h"
#include "game/shop/ShopDetails.h"

namespace eng {
class AudioClip;
class SceneObject;
namespace loc {
class Localization;
}
namespace ui {
class Button;
class GridLayout;
class Image;
class LocalizedText;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace eng

namespace Tarnwick::Signals {
class ShopItemChangedSignal;
class CafeItemChangedSignal;
class SelectedShopItemUpdatedSignal;
class CafeItemUpdatedSignal;
}  // namespace Tarnwick::Signals

namespace Tarnwick::Views {
class AudioController;
class EnvironmentController;
class GameController;
}  // namespace Tarnwick::Views

namespace Tarnwick::Views::Shop {

class CafeListItemView;

class ShopPanel : public eng::inject::View {
 public:
  // Injected.
  std::shared_ptr<Signals::ShopItemChangedSignal> ShopItemChangedSignal;
  std::shared_ptr<Signals::CafeItemChangedSignal> CafeItemChangedSignal;
  std::shared_ptr<Signals::SelectedShopItemUpdatedSignal> SelectedShopItemUpdatedSignal;
  std::shared_ptr<Signals::CafeItemUpdatedSignal> CafeItemUpdatedSignal;

  // Scene: the two tabs (stands under the shown item, tab buttons drawn plain and selected, grids).
  eng::SceneObject* _cuttersStand = nullptr;
  eng::SceneObject* _cafeStand = nullptr;
  eng::SceneObject* _cuttersButton = nullptr;
  eng::SceneObject* _cuttersButtonActive = nullptr;
  eng::SceneObject* _cafesButton = nullptr;
  eng::SceneObject* _cafesButtonActive = nullptr;
  eng::SceneObject* _cutterList = nullptr;
  eng::SceneObject* _cafeList = nullptr;
  // Scene: the detail areas' action views.
  eng::SceneObject* _progressView = nullptr;
  eng::SceneObject* _playButtonView = nullptr;
  eng::SceneObject* _watchAdView = nullptr;
  eng::SceneObject* _cafeProgressView = nullptr;
  eng::SceneObject* _cafePlayButtonView = nullptr;
  // Scene: the detail areas' widgets. The buy labels' words are the builder's; the panel sets their colour.
  eng::ui::Image* _selectedItemImage = nullptr;
  eng::ui::Image* _progressFill = nullptr;
  eng::ui::Image* _cafeSelectedImage = nullptr;
  eng::ui::Image* _cafeProgressFill = nullptr;
  eng::ui::Button* _buyButton = nullptr;
  eng::ui::Button* _cafeBuyButton = nullptr;
  eng::ui::Text* _buyText = nullptr;
  eng::ui::Text* _progressText = nullptr;
  eng::ui::Text* _cafeBuyText = nullptr;
  eng::ui::Text* _cafeProgressText = nullptr;
  eng::ui::LocalizedText* _infoText = nullptr;
  eng::ui::LocalizedText* _nameText = nullptr;
  eng::ui::LocalizedText* _cafeInfoText = nullptr;
  eng::ui::LocalizedText* _cafeNameText = nullptr;
  eng::ui::LocalizedText* _cafeOfferText = nullptr;
  // Scene: the width the grids fit into, and the two grids.
  eng::ui::RectTransform* _canvasRect = nullptr;
  eng::ui::GridLayout* _gridLayoutGroup = nullptr;
  eng::ui::GridLayout* _cafeLayoutGroup = nullptr;
  AudioController* audioControl = nullptr;
  const eng::AudioClip* buySound = nullptr;
  // The café tiles in catalogue order: tile i shows café i of the list.
  std::vector<CafeListItemView*> _cafeListItems;

  // Run time.
  const PeelerSkin* _peelerSkin = nullptr;
  bool _isUnlocked = false;
  bool _isInitalized = false;
  const CafeListData* _cafeListData = nullptr;
  std::optional<CafeData> _selectedCafeData;
  int _lastTab = 0;
  bool _waitingCallback = false;

  // What the detail areas show now; empty before the first skin or café was shown.
  const std::optional<SkinDetail>& ShownSkin() const { return _shownSkin; }
  const std::optional<CafeDetail>& ShownCafe() const { return _shownCafe; }

  void UpdateView();
  void ShopItemChangedHandler(int index);
  // 0 the cutters, any other value the cafés.
  void SelectTab(int index);
  void UpdateCafeList();
  void CafeItemSelectedHandler(int cafeId);
  void SelectCafe(const CafeData& data);
  void BuyClicked();
  void PlayClicked();
  void WatchAdsClicked();
  void RewardedVideoSuccess();
  void RewardedVideoFail();
  void BuyCafeClicked();
  void PlayCafeClicked();

  void injectProperties(eng::inject::InjectionBinder& binder) override;
  void onEnable() override;
  void start() override;
  void onDisable() override;

 private:
  void LayOutGrids();
  void ShowSkin(const SkinDetail& detail);
  void ShowCafe(const CafeDetail& detail);
  void PlayBuySound();
  void LightHaptic();
  std::string Translate(const std::string& key) const;
  // A game controller with its environment: what every operation reads.
  bool Ready() const;
  GameController& Game() const;
  EnvironmentController& Environment() const;

  std::optional<SkinDetail> _shownSkin;
  std::optional<CafeDetail> _shownCafe;
  eng::inject::Connection _skinListener;
  eng::inject::Connection _cafeListener;
};

}  // namespace Tarnwick::Views::Shop
