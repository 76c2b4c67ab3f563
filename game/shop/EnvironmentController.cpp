#include "game/shop/EnvironmentController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/scene3d/MeshRenderer.h"
#include "game/game_flow/GameController.h"
#include "game/shop/ShopRules.h"

namespace Tarnwick::Views {

namespace {
void showAt(std::vector<eng::SceneObject*>& list, int index, bool visible) {
  if (index >= 0 && static_cast<std::size_t>(index) < list.size() && list[index]) list[index]->setActive(visible);
}
}  // namespace

void EnvironmentController::start() {
  View::start();
  if (forcePeelerSelection)
    ApplySelectedPeeler();
  else
    LoadLastPeelerSkin();
  FillCafeObjectLists();
  if (forceCafeSelection)
    ApplySelectedCafe();
  else
    LoadLastCafe();
}

void EnvironmentController::SetPeeler(int index) {
  currentSelectedPeeler = index;
  ApplySelectedPeeler();
}

void EnvironmentController::LoadLastPeelerSkin() {
  currentSelectedPeeler = GameController::Instance->lastPeelerIndex;
  ApplySelectedPeeler();
}

void EnvironmentController::ApplySelectedPeeler() {
  if (currentPeeler) scene().destroy(*currentPeeler);
  currentPeeler = nullptr;
  const PeelerSkin* skin = GetPeelerData(currentSelectedPeeler);
  if (!skin) {
    // A save from a larger catalogue, or a scene value out of range: keep the game playable.
    eng::log::warn("no knife skin {}; keeping skin 0", currentSelectedPeeler);
    currentSelectedPeeler = 0;
    skin = GetPeelerData(0);
  }
  if (skin && skin->prefab.build) {
    currentPeeler = &scene().instantiate(skin->prefab, peelerParent ? &peelerParent->object() : nullptr);
  }
  GameController::Instance->lastPeelerIndex = currentSelectedPeeler;
  GameController::Instance->SaveProgress();
}

const PeelerSkin* EnvironmentController::GetPeelerData(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= peelerData.size()) return nullptr;
  return &peelerData[static_cast<std::size_t>(index)];
}

void EnvironmentController::CheckUnlockedConditions() {
  GameController* gc = GameController::Instance;
  currentShopSelectedIndex = currentSelectedPeeler;
  // An unlocked skin stays unlocked; nothing is saved here, the next save of the progress takes it.
  for (std::size_t i = 0; i < peelerData.size() && i < gc->unlockedPeelers.size(); ++i)
    if (!gc->unlockedPeelers[i]) gc->unlockedPeelers[i] = Shop::ConditionMet(peelerData[i], static_cast<int>(i), *gc);
}

void EnvironmentController::UnlockSkin(int i) {
  GameController* gc = GameController::Instance;
  if (i < 0 || static_cast<std::size_t>(i) >= gc->unlockedPeelers.size()) return;
  gc->unlockedPeelers[static_cast<std::size_t>(i)] = true;
  gc->SaveProgress();
}

void EnvironmentController::FillCafeObjectLists() {
  if (!blenderButtonRoot || !blenderBottomParent) return;
  const std::size_t pairs = blenderButtonRoot->object().childCount();
  for (std::size_t i = 0; i < pairs && i < blenderBottomParent->object().childCount(); ++i) {
    blenderObjectsInScene.push_back(&blenderBottomParent->object().child(i));
    buttonObjectsInScene.push_back(&blenderButtonRoot->object().child(i));
  }
}

void EnvironmentController::SetCafe(int index) {
  currentSelectedCafe = index;
  ApplySelectedCafe();
}

void EnvironmentController::LoadLastCafe() {
  lastSelectedCafeIndex = 0;
  currentSelectedCafe = GameController::Instance->lastCafeIndex;
  ApplySelectedCafe();
}

void EnvironmentController::ApplySelectedCafe() {
  showAt(blenderObjectsInScene, lastSelectedCafeIndex, false);
  showAt(buttonObjectsInScene, lastSelectedCafeIndex, false);
  showAt(blenderObjectsInScene, currentSelectedCafe, true);
  showAt(buttonObjectsInScene, currentSelectedCafe, true);
  if (const CafeData* data = GetCafeData(currentSelectedCafe)) {
    ShowBackground(*data);
    if (_currentCafePrefab) scene().destroy(*_currentCafePrefab);
    _currentCafePrefab = nullptr;
    if (data->Prefab.build)
      _currentCafePrefab = &scene().instantiate(data->Prefab, cafesParent ? &cafesParent->object() : nullptr);
  } else if (!_cafeListData.Cafes.empty()) {
    eng::log::warn("no café with id {}", currentSelectedCafe);
  }
  lastSelectedCafeIndex = currentSelectedCafe;
  GameController::Instance->lastCafeIndex = currentSelectedCafe;
  GameController::Instance->SaveProgress();
}

void EnvironmentController::ShowBackground(const CafeData& data) {
  if (!backgroundRenderer) return;
  const auto picture = backgroundSprites.find(data.InGameSprite);
  if (picture != backgroundSprites.end())
    backgroundRenderer->setMaterial(picture->second);
  else
    eng::log::warn("no background picture '{}'", data.InGameSprite);
  eng::Transform& t = backgroundRenderer->object().transform();
  t.setPosition(data.position);
  t.setLocalScale(data.scale);
}

const CafeData* EnvironmentController::GetCafeData(int cafeId) const {
  for (const auto& cafe : _cafeListData.Cafes)
    if (cafe.CafeId == cafeId) return &cafe;
  return nullptr;
}

void EnvironmentController::UnlockCafe(int cafeId) {
  auto& owned = GameController::Instance->unlockedCafes;
  if (std::find(owned.begin(), owned.end(), cafeId) != owned.end()) return;
  owned.push_back(cafeId);
  GameController::Instance->SaveProgress();
}

const CafeListData& EnvironmentController::GetCafeListData() {
  shopSelectedCafe = currentSelectedCafe;
  return _cafeListData;
}

int EnvironmentController::GetCurrentCafeMultiplier() const {
  const CafeData* data = GetCafeData(currentSelectedCafe);
  return data ? data->BonusPercent : 0;
}

}  // namespace Tarnwick::Views
