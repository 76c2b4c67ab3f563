#include "game/shop/ShopPanel.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/loc/Localization.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/game_flow/GameController.h"
#include "game/gameplay/AudioController.h"
#include "game/shop/CafeListItemView.h"
#include "game/shop/EnvironmentController.h"
#include "game/shop/ShopGrid.h"
#include "game/shop/ShopRules.h"
#include "game/signals/CafeItemChangedSignal.h"
#include "game/signals/CafeItemUpdatedSignal.h"
#include "game/signals/SelectedShopItemUpdatedSignal.h"
#include "game/signals/ShopItemChangedSignal.h"

namespace Tarnwick::Views::Shop {

namespace {

void Show(eng::SceneObject* object, bool visible) {
  if (object) object->setActive(visible);
}

void Show(eng::ui::Button* button, bool visible) {
  if (button) button->object().setActive(visible);
}

void LabelAlpha(eng::ui::Text* label, float alpha) {
  if (label) label->setColor(glm::vec4(1.0f, 1.0f, 1.0f, alpha));
}

void Fill(eng::ui::Image* image, float amount) {
  if (image) image->setFillAmount(amount);
}

void Write(eng::ui::Text* text, const std::string& words) {
  if (text) text->setText(words);
}

void Phrase(eng::ui::LocalizedText* text, const std::string& key) {
  if (text) text->setPhraseKey(key);
}

void Phrase(eng::ui::LocalizedText* text, const std::string& key, const std::string& argument0,
            const std::string& argument1) {
  if (!text) return;
  text->setPhraseKey(key);
  text->setArgument(0, argument0);
  text->setArgument(1, argument1);
}

}  // namespace

void ShopPanel::injectProperties(eng::inject::InjectionBinder& binder) {
  ShopItemChangedSignal = binder.get<Signals::ShopItemChangedSignal>();
  CafeItemChangedSignal = binder.get<Signals::CafeItemChangedSignal>();
  SelectedShopItemUpdatedSignal = binder.get<Signals::SelectedShopItemUpdatedSignal>();
  CafeItemUpdatedSignal = binder.get<Signals::CafeItemUpdatedSignal>();
}

// The enabling before the first start does nothing: the start refreshes.
void ShopPanel::onEnable() {
  if (_isInitalized) UpdateView();
}

void ShopPanel::start() {
  View::start();
  _isInitalized = true;
  UpdateView();
}

// Signals sent while the shop is closed must not reach it.
void ShopPanel::onDisable() {
  _skinListener.disconnect();
  _cafeListener.disconnect();
}

bool ShopPanel::Ready() const { return GameController::Instance && GameController::Instance->envControl; }
GameController& ShopPanel::Game() const { return *GameController::Instance; }
EnvironmentController& ShopPanel::Environment() const { return *GameController::Instance->envControl; }

void ShopPanel::UpdateView() {
  if (!Ready()) {
    eng::log::error("shop panel: no game controller or environment to show");
    return;
  }
  LayOutGrids();
  // Also puts the café detail on the café in use.
  _cafeListData = &Environment().GetCafeListData();
  // Assigning a connection ends the one it replaces, so a second refresh never listens twice.
  if (ShopItemChangedSignal)
    _skinListener = ShopItemChangedSignal->connect([this](int index) { ShopItemChangedHandler(index); });
  if (CafeItemChangedSignal)
    _cafeListener = CafeItemChangedSignal->connect([this](const CafeData& data) { SelectCafe(data); });
  // The unlock check of the opening has just put this on the skin in use.
  ShopItemChangedHandler(Environment().currentShopSelectedIndex);
  SelectTab(_lastTab);
}

void ShopPanel::LayOutGrids() {
  if (!_canvasRect) return;
  const float width = WidthInUnits(*_canvasRect);
  if (_gridLayoutGroup) ApplyFit(*_gridLayoutGroup, width);
  if (_cafeLayoutGroup) {
    const float cell = CafeCellSize(ScreenAspect(*_canvasRect));
    _cafeLayoutGroup->setCellSize(glm::vec2(cell));
    ApplyFit(*_cafeLayoutGroup, width);
  }
}

void ShopPanel::ShopItemChangedHandler(int index) {
  if (!Ready()) return;
  EnvironmentController& env = Environment();
  env.currentShopSelectedIndex = index;
  _peelerSkin = env.GetPeelerData(index);
  _isUnlocked = OwnsSkin(Game(), index);
  // An index with no catalogue entry leaves the detail as it was.
  if (!_peelerSkin) return;
  LightHaptic();
  ShowSkin(DescribeSkin(*_peelerSkin, index, Game()));
}

void ShopPanel::ShowSkin(const SkinDetail& detail) {
  _shownSkin = detail;
  Show(_progressView, false);
  Show(_playButtonView, false);
  Show(_watchAdView, false);
  Show(_buyButton, false);
  if (_selectedItemImage) _selectedItemImage->setSprite(detail.sprite);
  Phrase(_nameText, detail.nameKey);
  switch (detail.action) {
    case SkinAction::Play:
      Show(_playButtonView, true);
      break;
    case SkinAction::Buy:
      Show(_buyButton, true);
      if (_buyButton) _buyButton->setInteractable(detail.buyInteractable);
      LabelAlpha(_buyText, detail.buyLabelAlpha);
      break;
    case SkinAction::ProgressAndVideo:
      Show(_watchAdView, true);
      [[fallthrough]];
    case SkinAction::Progress:
      Show(_progressView, true);
      Fill(_progressFill, detail.fill);
      Write(_progressText, detail.progressText);
      Phrase(_infoText, detail.infoKey, detail.infoArgument,
             detail.fruitKey.empty() ? std::string() : Translate(detail.fruitKey));
      break;
    case SkinAction::None:
      break;
  }
}

void ShopPanel::SelectTab(int index) {
  _lastTab = index;
  const bool cutters = index == 0;
  Show(_cuttersStand, cutters);
  Show(_cafeStand, !cutters);
  Show(_cutterList, cutters);
  Show(_cafeList, !cutters);
  Show(_cuttersButton, !cutters);
  Show(_cuttersButtonActive, cutters);
  Show(_cafesButton, cutters);
  Show(_cafesButtonActive, !cutters);
  if (!cutters) UpdateCafeList();
}

void ShopPanel::UpdateCafeList() {
  if (!Ready()) return;
  if (!_cafeListData) _cafeListData = &Environment().GetCafeListData();
  // Surplus cafés get no tile; surplus tiles are left as they are.
  const std::size_t count = std::min(_cafeListData->Cafes.size(), _cafeListItems.size());
  for (std::size_t i = 0; i < count; ++i)
    if (_cafeListItems[i]) _cafeListItems[i]->UpdateView(_cafeListData->Cafes[i]);
  CafeItemSelectedHandler(Environment().shopSelectedCafe);
}

void ShopPanel::CafeItemSelectedHandler(int cafeId) {
  if (!Ready()) return;
  if (const CafeData* data = Environment().GetCafeData(cafeId)) SelectCafe(*data);
}

void ShopPanel::SelectCafe(const CafeData& data) {
  if (!Ready()) return;
  // `data` may be the record kept here: copy it before replacing it.
  CafeData kept = data;
  _selectedCafeData = std::move(kept);
  const CafeData& cafe = *_selectedCafeData;
  Environment().shopSelectedCafe = cafe.CafeId;
  LightHaptic();
  ShowCafe(DescribeCafe(cafe, Game()));
}

void ShopPanel::ShowCafe(const CafeDetail& detail) {
  _shownCafe = detail;
  Show(_cafeProgressView, false);
  Show(_cafePlayButtonView, false);
  Show(_cafeBuyButton, false);
  if (_cafeSelectedImage) _cafeSelectedImage->setSprite(detail.thumbnail);
  Phrase(_cafeNameText, detail.nameKey);
  if (_cafeOfferText) {
    _cafeOfferText->setPhraseKey(detail.offerKey);
    _cafeOfferText->setArgument(0, detail.offerArgument);
  }
  switch (detail.action) {
    case CafeAction::Play:
      Show(_cafePlayButtonView, true);
      break;
    case CafeAction::Progress:
      Show(_cafeProgressView, true);
      Fill(_cafeProgressFill, detail.fill);
      Write(_cafeProgressText, detail.progressText);
      Phrase(_cafeInfoText, detail.infoKey, detail.infoArgument, std::string());
      break;
    case CafeAction::Buy:
      Show(_cafeBuyButton, true);
      if (_cafeBuyButton) _cafeBuyButton->setInteractable(detail.buyInteractable);
      LabelAlpha(_cafeBuyText, detail.buyLabelAlpha);
      break;
  }
}

void ShopPanel::PlayBuySound() {
  if (audioControl && buySound) audioControl->PlaySound(*buySound, 1.0f);
}

void ShopPanel::LightHaptic() {
  if (!Game().vibOn) return;
  if (auto* haptics = runtime().service<eng::Haptics>()) haptics->lightImpact();
}

std::string ShopPanel::Translate(const std::string& key) const {
  const eng::ui::Canvas* canvas = eng::ui::Canvas::of(object());
  const eng::loc::Localization* phrases = canvas ? canvas->localization() : runtime().service<eng::loc::Localization>();
  return phrases && phrases->has(key) ? phrases->translate(key) : std::string();
}

}  // namespace Tarnwick::Views::Shop
