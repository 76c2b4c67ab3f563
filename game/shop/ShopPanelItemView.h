// One skin tile of the shop's cutters grid: the skin's icon, owned or locked colours, a small progress
// bar or a price while locked, a border on the skin shown in the detail area and a tick when that skin
// is owned. Tapping it (SelectItem) tells the panel and every skin tile through ShopItemChangedSignal.
//
// The tile stands for the skin at its position among its siblings, so the skin tiles must be the only
// children of their grid, in catalogue order. The builder sets the seven widget fields.
#pragma once

#include <memory>

#include "engine/inject/Signal.h"
#include "engine/inject/View.h"
#include "game/shop/PeelerSkin.h"
#include "game/shop/ShopTileWidgets.h"

namespace eng {
class SceneObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace eng

namespace Tarnwick::Signals {
class ShopItemChangedSignal;
class SelectedShopItemUpdatedSignal;
}  // namespace Tarnwick::Signals

namespace Tarnwick::Views::Shop {

class ShopPanelItemView : public eng::inject::View {
 public:
  // Injected.
  std::shared_ptr<Signals::ShopItemChangedSignal> ShopItemChangedSignal;
  std::shared_ptr<Signals::SelectedShopItemUpdatedSignal> SelectedShopItemUpdatedSignal;

  // Scene.
  eng::ui::Image* _image = nullptr;
  eng::ui::Image* _progressFill = nullptr;
  eng::ui::Image* _border = nullptr;
  eng::ui::Image* background = nullptr;
  eng::SceneObject* _progressBar = nullptr;
  eng::SceneObject* _tick = nullptr;
  eng::ui::Text* _priceText = nullptr;
  // Beside the seven: a padlock shown while the skin is not owned; may stay null.
  eng::SceneObject* _lock = nullptr;

  // Run time.
  int _index = 0;
  const PeelerSkin* _peelerSkin = nullptr;
  bool _isInitalized = false;
  bool _isUnlocked = false;

  // What the tile shows since its last full refresh.
  const TileLook& Look() const { return _look; }

  void UpdateView();
  void ShopItemChangedHandler(int newIndex);
  void SelectedShopItemUpdated();
  void SelectItem();

  void injectProperties(eng::inject::InjectionBinder& binder) override;
  void onEnable() override;
  void start() override;
  void onDisable() override;

 private:
  void Listen();
  TileWidgets Widgets() const;
  int SiblingIndex() const;

  TileLook _look;
  eng::inject::Connection _changedListener;
  eng::inject::Connection _updatedListener;
};

}  // namespace Tarnwick::Views::Shop
