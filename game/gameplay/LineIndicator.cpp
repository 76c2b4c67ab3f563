#include "game/gameplay/LineIndicator.h"

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene3d/SpriteRenderer.h"
#include "game/game_flow/GameController.h"
#include "game/gameplay/Fruit.h"
#include "game/gameplay/Obstacle.h"

namespace Tarnwick::Views {

namespace {

bool OnLayers(const eng::Collider& collider, unsigned mask) {
  const int layer = collider.object().layer();
  return layer >= 0 && layer < 32 && ((mask >> static_cast<unsigned>(layer)) & 1u) != 0;
}

void AddColliderOf(const eng::SceneObject& object, unsigned mask, std::vector<const eng::Collider*>& out) {
  if (const auto* collider = object.getBehaviour<eng::Collider>(); collider && OnLayers(*collider, mask))
    out.push_back(collider);
}

}  // namespace

const std::vector<const eng::Collider*>& LineIndicator::TargetsOf(const Fruit& fruit) {
  const Obstacle* obstacle = fruit.obstacle;
  const std::size_t peelLeft = fruit.peel ? fruit.peel->childCount() : 0;
  const std::size_t arms = obstacle ? obstacle->colliders.size() : 0;
  if (_targetsFruit.get() == &fruit && _targetsObstacle.get() == obstacle && _targetsPeelLeft == peelLeft &&
      _targetsArms == arms && _targetsMask == RayHitMask)
    return _targets;
  _targetsFruit = fruit.ref();
  _targetsObstacle = obstacle ? obstacle->ref() : eng::Ref<eng::Behaviour>();
  _targetsPeelLeft = peelLeft;
  _targetsArms = arms;
  _targetsMask = RayHitMask;
  _targets.clear();
  for (const auto& part : fruit.object().children()) AddColliderOf(*part, RayHitMask, _targets);
  if (fruit.peel)
    for (const auto& piece : fruit.peel->children()) AddColliderOf(*piece, RayHitMask, _targets);
  if (obstacle)
    for (const eng::Collider* arm : obstacle->colliders)
      if (OnLayers(*arm, RayHitMask)) _targets.push_back(arm);
  return _targets;
}

void LineIndicator::update() {
  const GameController* gc = GameController::Instance;
  if (gc->gameState != GameState::Peeling || !gc->currentFruit) return;
  const glm::vec3 up(0.0f, 1.0f, 0.0f);
  const glm::vec3 origin = transform().position() + 2.5f * up;
  eng::RaycastHit hit;
  if (!scene().system<eng::PhysicsWorld>().sphereCastAmong(TargetsOf(*gc->currentFruit), origin, 0.25f, -up, 3.0f, hit))
    return;
  transform().setPosition(hit.point + 0.01f * up);
  if (!spriteRenderer) return;
  const eng::SceneObject& surface = hit.collider->object();
  if (surface.compareTag("Obstacle"))
    spriteRenderer->setColor({1.0f, 0.0f, 0.0f, 1.0f});
  else if (surface.compareTag("Fruit") || surface.compareTag("Peel"))
    spriteRenderer->setColor({1.0f, 1.0f, 1.0f, 1.0f});
}

}  // namespace Tarnwick::Views
