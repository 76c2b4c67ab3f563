// One café tile of the shop's cafés grid: the café's thumbnail, owned or locked colours, the level
// bar below the café's level or its price from there on, a border on the café shown in the detail
// area and a tick when that café is owned. The panel gives each tile its café (UpdateView) every time
// the cafés tab is selected; tapping it (SelectItem) sends CafeItemChangedSignal. The builder sets the
// seven widget fields.
#pragma once

#include <memory>
#include <optional>

#include "engine/inject/Signal.h"
#include "engine/inject/View.h"
#include "game/shop/CafeData.h"
#include "game/shop/ShopTileWidgets.h"

namespace eng {
class SceneObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace eng

namespace Tarnwick::Signals {
class CafeItemChangedSignal;
class CafeItemUpdatedSignal;
}  // namespace Tarnwick::Signals

namespace Tarnwick::Views::Shop {

class CafeListItemView : public eng::inject::View {
 public:
  // Injected.
  std::shared_ptr<Signals::CafeItemChangedSignal> CafeItemChangedSignal;
  std::shared_ptr<Signals::CafeItemUpdatedSignal> CafeItemUpdatedSignal;

  // Scene.
  eng::ui::Image* _image = nullptr;
  eng::ui::Image* _progressFill = nullptr;
  eng::ui::Image* _border = nullptr;
  eng::ui::Image* background = nullptr;
  eng::SceneObject* _progressBar = nullptr;
  eng::SceneObject* _tick = nullptr;
  eng::ui::Text* _priceText = nullptr;
  // A padlock shown while the café is not owned; may stay null.
  eng::SceneObject* _lock = nullptr;

  // Run time: the café shown, none until the panel gives one.
  std::optional<CafeData> _currentData;
  bool _isUnlocked = false;

  const TileLook& Look() const { return _look; }

  void UpdateView(const CafeData& data);
  void CafeItemChangedHandler(const CafeData& data);
  void SelectedCafeItemUpdated(const CafeData& data);
  void SelectItem();

  void injectProperties(eng::inject::InjectionBinder& binder) override;
  void onEnable() override;
  void start() override;
  void onDisable() override;

 private:
  void Listen();
  TileWidgets Widgets() const;

  TileLook _look;
  eng::inject::Connection _changedListener;
  eng::inject::Connection _updatedListener;
};

}  // namespace Tarnwick::Views::Shop
