// Chooses the level to play, lays its fruits out along the spit with their
// hidden obstacles, remembers the draws so a retry shows the same level, and
// clears the scene between levels.
#pragma once

#include <deque>
#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Template.h"
#include "engine/inject/View.h"
#include "engine/routine/Routine.h"
#include "game/config/Level.h"

namespace eng {
class Transform;
}

namespace Tarnwick::Services {
class TaskService;
}

namespace Tarnwick::Views {

class Fruit;
class UIController;
class CameraController;

class LevelController : public eng::inject::View {
 public:
  std::shared_ptr<Services::TaskService> TaskService;

  eng::Transform* level = nullptr;  // parent of the level's fruits and obstacles
  eng::Transform* glass = nullptr;  // parent of the dropped fruit insides
  std::vector<eng::Template> fruitPrefabs;
  float fruitDistance = 4.0f;
  int fruitNumber = 3;
  int infiniteLevelRange = 5;
  CameraController* cameraController = nullptr;
  float blendTime = 4.0f;
  UIController* uiController = nullptr;
  std::deque<Fruit*> fruitQueue;
  Config::Level currentLevel;
  glm::vec4 firstFruitColor{1.0f};
  glm::vec4 lastFruitColor{1.0f};
  bool isLevelReset = false;
  std::vector<int> fruitIndexes;
  std::vector<int> obstacleIndexes;

  void LoadLevel(bool resetLevel);
  void GetLevel();
  int GetFruitIndex(int fruitNo);
  int GetObstacleIndex(int fruitNo, int obstacleCount);
  void ClearLevel();
  int GetFruitCount() const { return static_cast<int>(fruitPrefabs.size()); }

  // Finishes the current fruit once enough of its peel is gone: waits until every piece is off, then
  // readies the counter for the next fruit.
  eng::Routine Frenzy();

  void injectProperties(eng::inject::InjectionBinder& binder) override;
};

}  // namespace Tarnwick::Views
