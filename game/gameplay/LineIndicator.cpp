#include "game/gameplay/LineIndicator.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <numbers>

#include "engine/core/NothingDrawn.h"
#include "engine/core/Runtime.h"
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
  _targetsBody = nullptr;
  for (const auto& part : fruit.object().children())
    if (part->compareTag("Fruit")) _targetsBody = part.get();
  _targetsSection = &fruit.bodySection;
  if (fruit.peel)
    for (const auto& piece : fruit.peel->children()) AddColliderOf(*piece, RayHitMask, _targets);
  if (obstacle)
    for (const eng::Collider* arm : obstacle->colliders)
      if (OnLayers(*arm, RayHitMask)) _targets.push_back(arm);
  return _targets;
}

float LineIndicator::ToSphere(glm::vec3 from, glm::vec3 along, float radius) {
  // |from + t along|^2 = radius^2, with t in world units of travel (the map is linear).
  const float a = glm::dot(along, along);
  const float b = glm::dot(from, along);
  const float c = glm::dot(from, from) - radius * radius;
  const float disc = b * b - a * c;
  if (!(a > 0.0f) || disc < 0.0f) return -1.0f;
  return (-b - std::sqrt(disc)) / a;
}

bool LineIndicator::HitBody(glm::vec3 origin, float maxDistance, glm::vec3& point) const {
  if (!_targetsBody || !_targetsBody->activeInHierarchy()) return false;
  const glm::mat4 toLocal = _targetsBody->transform().worldToLocal();
  const glm::vec3 down(0.0f, -1.0f, 0.0f);
  const glm::vec3 from = glm::vec3(toLocal * glm::vec4(origin, 1.0f));
  const glm::vec3 along = glm::vec3(toLocal * glm::vec4(down, 0.0f));
  float t = ToSphere(from, along, 0.5f);
  if (t < 0.0f) return false;
  // The round body's point tells which way round the spit the line meets it; the section there says how
  // far out the body really is. Twice, so a steep flank of an oval settles.
  const std::vector<float>* section = _targetsSection;
  for (int pass = 0; pass < 2 && section && !section->empty(); ++pass) {
    const glm::vec3 at = from + t * along;
    const float turns = std::atan2(at.x, at.y) / (2.0f * std::numbers::pi_v<float>);
    const float slot = (turns - std::floor(turns)) * static_cast<float>(section->size());
    const auto i = static_cast<std::size_t>(slot) % section->size();
    const float u = slot - std::floor(slot);
    const float reach = (*section)[i] + ((*section)[(i + 1) % section->size()] - (*section)[i]) * u;
    const float next = ToSphere(from, along, 0.5f * reach);
    if (next < 0.0f) return false;
    t = next;
  }
  if (t < 0.0f || t > maxDistance) return false;
  point = origin + t * down;
  return true;
}

void LineIndicator::update() {
  const GameController* gc = GameController::Instance;
  if (gc->gameState != GameState::Peeling || !gc->currentFruit) return;
  // The mark only shows where the knife would land; its cast moves nothing else.
  if (runtime().service<eng::NothingDrawn>()) return;
  const glm::vec3 up(0.0f, 1.0f, 0.0f);
  const glm::vec3 origin = transform().position() + 2.5f * up;
  constexpr float kReach = 3.0f;
  const auto& targets = TargetsOf(*gc->currentFruit);
  eng::RaycastHit hit;
  const bool onPart = scene().system<eng::PhysicsWorld>().sphereCastAmong(targets, origin, 0.25f, -up, kReach, hit);
  // Where the peel under the knife is all cut away, the fruit itself is what the knife would meet.
  glm::vec3 onBody(0.0f);
  const bool bodyFirst = HitBody(origin, kReach, onBody) && (!onPart || onBody.y > hit.point.y);
  if (!onPart && !bodyFirst) return;
  transform().setPosition((bodyFirst ? onBody : hit.point) + 0.01f * up);
  if (!spriteRenderer) return;
  const bool overArm = !bodyFirst && hit.collider->object().compareTag("Obstacle");
  spriteRenderer->setColor(overArm ? glm::vec4(1.0f, 0.0f, 0.0f, 1.0f) : glm::vec4(1.0f, 1.0f, 1.0f, 1.0f));
}

}  // namespace Tarnwick::Views
