// Puts the selected knife skin and café into the scene, restores them at
// start, and applies the skin unlock rules when the shop opens.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/inject/View.h"
#include "game/shop/CafeListData.h"
#include "game/shop/PeelerSkin.h"

namespace eng {
class Material;
class MeshRenderer;
class SceneObject;
class Transform;
}  // namespace eng

namespace Tarnwick::Views {

class EnvironmentController : public eng::inject::View {
 public:
  std::vector<PeelerSkin> peelerData;
  eng::Transform* peelerParent = nullptr;
  eng::SceneObject* currentPeeler = nullptr;
  int currentSelectedPeeler = 0;
  int currentShopSelectedIndex = 0;
  bool forcePeelerSelection = false;
  CafeListData _cafeListData;
  eng::Transform* blenderBottomParent = nullptr;
  eng::Transform* blenderButtonRoot = nullptr;
  eng::Transform* cafesParent = nullptr;
  // The scene's background: a flat panel far behind the spit that shows the café's picture.
  eng::MeshRenderer* backgroundRenderer = nullptr;
  // The background pictures by the name a café's InGameSprite gives.
  std::map<std::string, std::shared_ptr<eng::Material>> backgroundSprites;
  std::vector<eng::SceneObject*> blenderObjectsInScene;
  std::vector<eng::SceneObject*> buttonObjectsInScene;
  int currentSelectedCafe = 0;
  int shopSelectedCafe = 0;
  bool forceCafeSelection = false;
  int lastSelectedCafeIndex = 0;
  eng::SceneObject* _currentCafePrefab = nullptr;

  void SetPeeler(int index);
  void LoadLastPeelerSkin();
  void ApplySelectedPeeler();
  const PeelerSkin* GetPeelerData(int index) const;
  int GetSkinCount() const { return static_cast<int>(peelerData.size()); }
  void CheckUnlockedConditions();
  void UnlockSkin(int i);
  void FillCafeObjectLists();
  void SetCafe(int index);
  void LoadLastCafe();
  void ApplySelectedCafe();
  const CafeData* GetCafeData(int cafeId) const;
  void UnlockCafe(int cafeId);
  const CafeListData& GetCafeListData();
  const CafeData* GetCurrentShopDta() const { return GetCafeData(shopSelectedCafe); }
  int GetCurrentCafeMultiplier() const;

  void start() override;

 private:
  // Step 3 of applying a café: its picture, world position and local scale on the background.
  void ShowBackground(const CafeData& data);
};

}  // namespace Tarnwick::Views
