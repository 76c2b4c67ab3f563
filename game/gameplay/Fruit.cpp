#include "game/gameplay/Fruit.h"

#include "engine/core/Material.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameRoot.h"
#include "game/game_flow/GameController.h"
#include "game/gameplay/Obstacle.h"
#include "game/gameplay/Rotate.h"

namespace Tarnwick::Views {

void Fruit::Activate() {
  GameController* gc = GameController::Instance;
  if (rotate) rotate->isActive = true;
  if (gc->gameMode == GameMode::Design && gc->designObstacle) {
    // Design mode: every fruit gets a fresh copy of the one test obstacle.
    eng::SceneObject& copy = scene().instantiate(*gc->designObstacle);
    copy.transform().setLocalScale(glm::vec3(0.0f));
    copy.setActive(false);
    obstacle = copy.getBehaviour<Obstacle>();
  }
  const auto& colours = GameRoot::Instance->ColorConfig->obstacleColors;
  if (obstacleMaterial && id >= 1 && static_cast<std::size_t>(id) <= colours.size())
    obstacleMaterial->setColor(colours[static_cast<std::size_t>(id - 1)]);
  if (!obstacle) {
    gc->currentFruit = this;
    gc->gameState = GameState::Peeling;
    return;
  }
  eng::Transform& obstacleTransform = obstacle->transform();
  obstacle->object().setActive(true);
  eng::tween::scaleTo(obstacleTransform, 1.0f, 0.5f).onComplete([this, gc] {
    gc->currentFruit = this;
    gc->gameState = GameState::Peeling;
  });
}

void Fruit::onDestroy() {
  View::onDestroy();
  if (GameController* gc = GameController::Instance; gc && gc->currentFruit == this) gc->currentFruit = nullptr;
}

}  // namespace Tarnwick::Views
