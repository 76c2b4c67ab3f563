#include "game/gameplay/Obstacle.h"

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/gameplay/Rotate.h"

namespace Tarnwick::Views {

void Obstacle::start() {
  View::start();
  object().getBehavioursInChildren<eng::BoxCollider>(colliders);
  object().getBehavioursInChildren<Rotate>(rotations);
  // The spinners' arms are modelled at unit size; this is the shape they play at.
  for (Rotate* spinner : rotations)
    for (const auto& child : spinner->object().children()) child->transform().setLocalScale({1.1f, 1.0f, 1.23f});
}

void Obstacle::Destroy() {
  for (Rotate* spinner : rotations) spinner->setEnabled(false);
  for (eng::BoxCollider* collider : colliders) collider->setEnabled(false);
  if (rb) {
    rb->setVelocity(glm::vec3(0.0f));
    rb->setKinematic(false);
  }
  scene().destroy(object(), 2.0f);
}

}  // namespace Tarnwick::Views
