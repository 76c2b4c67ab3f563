/*
 * Sets up the running core of a game scene and hands back references to its two controllers. The
 * root gets its configs, then the physics layer table is set, and only then are the controllers
 * created and given their layout numbers and prefabs. The rig holds references only, so it owns
 * neither controller.
 */
#include "game/scene/FlowRig.h"

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/GameRoot.h"
#include "game/core/PhysicsLayers.h"
#include "game/game_flow/GameController.h"
#include "game/gameplay/LevelController.h"
#include "game/scene/GameContent.h"

namespace Tarnwick::Scenes {

namespace {

// The composition root comes first: it wakes first, and its context is there when the views wake.
void BuildRoot(eng::Scene& scene, const GameContent& content) {
  auto& root = scene.createObject("GameRoot").addBehaviour<GameRoot>();
  root.MoPubConfig = content.moPubConfig;
  root.ColorConfig = content.colorConfig;
  root.LevelConfig = content.levelConfig;
  root.ObstacleConfig = content.obstacleConfig;
  root.TextGradientConfig = content.textGradientConfig;
}

// The loop covers the two layers themselves as well, so cut pieces do not push one another either.
void LetCutPiecesFlyFree(eng::Scene& scene) {
  auto& physics = scene.system<eng::PhysicsWorld>();
  for (int layer = 0; layer < 32; ++layer) {
    physics.setLayersCollide(kCutPieceLayer, layer, false);
    physics.setLayersCollide(kFruitBodyLayer, layer, false);
  }
}

}  // namespace

FlowRig BuildFlowRig(eng::Scene& scene, const GameContent& content) {
  const SceneLayout& layout = content.gameplay.layout;
  BuildRoot(scene, content);
  LetCutPiecesFlyFree(scene);

  auto& game = scene.createObject("GameController").addBehaviour<Views::GameController>();
  game.PeelCount(layout.peelCount);

  auto& levelObj = scene.createObject("LevelController");
  auto& level = levelObj.addBehaviour<Views::LevelController>();
  // The controller is given this transform's address, so the Level object must last as long as the
  // controller uses it.
  level.level = &scene.createObject("Level", &levelObj).transform();
  level.fruitPrefabs = content.fruitPrefabs;
  level.fruitDistance = layout.fruitDistance;
  level.infiniteLevelRange = layout.infiniteLevelRange;
  level.blendTime = layout.blendTime;
  return {game, level};
}

}  // namespace Tarnwick::Scenes
