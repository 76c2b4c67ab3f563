#include "game/gameplay/LevelController.h"

#include "engine/core/Log.h"
#include "engine/core/Material.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameRoot.h"
#include "game/core/Saturating.h"
#include "game/game_flow/GameController.h"
#include "game/gameplay/AudioController.h"
#include "game/gameplay/Fruit.h"
#include "game/gameplay/Obstacle.h"
#include "game/gameplay/ParticleController.h"
#include "game/services/TaskService.h"
#include "game/ui/UIController.h"

namespace Tarnwick::Views {

void LevelController::injectProperties(eng::inject::InjectionBinder& binder) {
  TaskService = binder.get<Services::TaskService>();
}

void LevelController::PlaySound(const eng::AudioClip* clip, float volume) {
  if (audioController && clip) audioController->PlaySound(*clip, volume);
}

void LevelController::Vibrate(int milliseconds) {
  if (GameController::Instance->vibOn) GameController::Instance->Vibrate(milliseconds);
}

void LevelController::LoadLevel(bool resetLevel) {
  GameController* gc = GameController::Instance;
  const auto& colours = GameRoot::Instance->ColorConfig->waterParticleColors;
  const auto& obstacleLists = GameRoot::Instance->ObstacleConfig->difficultyLevels;
  ClearLevel();
  isLevelReset = resetLevel;
  gc->gameCount = SaturatingAdd(gc->gameCount, 1);
  if (!resetLevel) GetLevel();

  for (int i = 0; i < fruitNumber; ++i) {
    const int kind = GetFruitIndex(i);
    eng::SceneObject& fruitObject = scene().instantiate(fruitPrefabs[static_cast<std::size_t>(kind)], &level->object());
    fruitObject.transform().setPosition(glm::vec3(0.0f, 0.0f, 1.0f) * fruitDistance * static_cast<float>(i));
    Fruit* fruit = fruitObject.getBehaviour<Fruit>();
    fruitQueue.push_back(fruit);
    fruit->id = kind + 1;
    if (i == 0) firstFruitColor = colours[static_cast<std::size_t>(kind)];
    if (i == fruitNumber - 1) lastFruitColor = colours[static_cast<std::size_t>(fruit->id - 1)];

    const auto difficulty = static_cast<std::size_t>(currentLevel.level[static_cast<std::size_t>(i)]);
    const auto& templates = obstacleLists[difficulty].obstacles;
    const int j = GetObstacleIndex(i, static_cast<int>(templates.size()));
    // Obstacles keep their template's place under the level; they never move with the fruits.
    eng::SceneObject& obstacleObject = scene().instantiate(templates[static_cast<std::size_t>(j)], &level->object());
    obstacleObject.transform().setLocalScale(glm::vec3(0.0f));
    obstacleObject.setActive(false);
    fruit->obstacle = obstacleObject.getBehaviour<Obstacle>();
  }

  gc->particleController->SetBlendWaterColor(firstFruitColor, lastFruitColor);
  if (liquidMaterial) eng::tween::materialFloat(liquidMaterial, "_FillAmount", 4.0f, 1.0f, object());
  uiController->SetupProgressBar(fruitNumber);
  uiController->UpdateColorGradient(firstFruitColor, lastFruitColor);
  if (liquidMaterial) liquidMaterial->setColor("_TopColor", lastFruitColor);
  startRoutine(ActivateFruit());
  gc->currentFruitIndex = 0;
  gc->LogFirebaseEvent("Level_Started");
}

void LevelController::GetLevel() {
  const auto& levels = GameRoot::Instance->LevelConfig->levels;
  const int c = static_cast<int>(levels.size());
  int n = SaturatingAdd(GameController::Instance->level, 1);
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
  if (isLevelReset && static_cast<std::size_t>(fruitNo) < fruitIndexes.size())
    return fruitIndexes[static_cast<std::size_t>(fruitNo)];
  const int kind = random().range(0, GetFruitCount());
  fruitIndexes.push_back(kind);
  return kind;
}

int LevelController::GetObstacleIndex(int fruitNo, int obstacleCount) {
  if (isLevelReset && static_cast<std::size_t>(fruitNo) < obstacleIndexes.size())
    return obstacleIndexes[static_cast<std::size_t>(fruitNo)];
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

}  // namespace Tarnwick::Views
