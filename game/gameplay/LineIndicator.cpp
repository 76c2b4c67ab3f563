#include "game/gameplay/LineIndicator.h"

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene3d/SpriteRenderer.h"
#include "game/game_flow/GameController.h"

namespace Tarnwick::Views {

void LineIndicator::update() {
  if (GameController::Instance->gameState != GameState::Peeling) return;
  const glm::vec3 up(0.0f, 1.0f, 0.0f);
  const glm::vec3 origin = transform().position() + 2.5f * up;
  eng::RaycastHit hit;
  if (!scene().system<eng::PhysicsWorld>().sphereCast(origin, 0.25f, -up, 3.0f, RayHitMask, hit)) return;
  transform().setPosition(hit.point + 0.01f * up);
  if (!spriteRenderer) return;
  const eng::SceneObject& surface = hit.collider->object();
  if (surface.compareTag("Obstacle"))
    spriteRenderer->setColor({1.0f, 0.0f, 0.0f, 1.0f});
  else if (surface.compareTag("Fruit") || surface.compareTag("Peel"))
    spriteRenderer->setColor({1.0f, 1.0f, 1.0f, 1.0f});
}

}  // namespace Tarnwick::Views
