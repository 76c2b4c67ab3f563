#include "game/gameplay/LevelController.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/core/GameRoot.h"
#include "game/game_flow/GameController.h"
#include "game/services/TaskService.h"

namespace Tarnwick::Views {

void LevelController::injectProperties(eng::inject::InjectionBinder& binder) {
  TaskService = binder.get<Services::TaskService>();
}

void LevelController::LoadLevel(bool resetLevel) {
  GameController* gc = GameController::Instance;
  ClearLevel();
  isLevelReset = resetLevel;
  gc->gameCount += 1;
  if (!resetLevel) GetLevel();
  // The fruits, their obstacles and the effects' colours are laid out by the gameplay layer, which
  // lands with the fruit and obstacle content; until then a level has its choice and no objects.
  gc->currentFruitIndex = 0;
  gc->LogFirebaseEvent("Level_Started");
}

void LevelController::GetLevel() {
  const auto& levels = GameRoot::Instance->LevelConfig->levels;
  const int c = static_cast<int>(levels.size());
  int n = GameController::Instance->level + 1;
  if (n > c) n = random().range(c + 1 - infiniteLevelRange, c + 1);
  if (n <= 0) {
    // Fewer levels configured than the replay range: make one up from all difficulties.
    currentLevel = Config::Level{};
    currentLevel.completionReward = 100;
    for (int i = 0; i < fruitNumber; ++i)
      currentLevel.level.push_back(static_cast<LevelDifficulty>(random().range(0, kLevelDifficultyCount)));
    return;
  }
  currentLevel = levels[static_cast<std::size_t>(n - 1)];
  fruitNumber = static_cast<int>(currentLevel.level.size());
}

int LevelController::GetFruitIndex(int fruitNo) {
  if (isLevelReset) return fruitIndexes.at(static_cast<std::size_t>(fruitNo));
  const int kind = random().range(0, GetFruitCount());
  fruitIndexes.push_back(kind);
  return kind;
}

int LevelController::GetObstacleIndex(int fruitNo, int obstacleCount) {
  if (isLevelReset) return obstacleIndexes.at(static_cast<std::size_t>(fruitNo));
  const int index = random().range(0, obstacleCount);
  obstacleIndexes.push_back(index);
  return index;
}

void LevelController::ClearLevel() {
  for (eng::Transform* parent : {level, glass}) {
    if (!parent) continue;
    for (const auto& child : parent->object().children()) scene().destroy(*child);
  }
  fruitQueue.clear();
}

eng::Routine LevelController::Frenzy() {
  GameController* gc = GameController::Instance;
  co_await eng::WaitUntil{[gc] { return gc->peelCounter <= 0; }};
  gc->peelCounter = gc->PeelCount();
}

}  // namespace Tarnwick::Views
