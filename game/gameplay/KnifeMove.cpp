#include "game/gameplay/KnifeMove.h"

#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/Tweens.h"
#include "game/game_flow/GameController.h"
#include "game/persistence/GameUtils.h"

namespace Tarnwick::Views {

void KnifeMove::start() {
  View::start();
  // The scene places the knife at its cutting height; up is the same point raised to 3.3.
  _downPos = transform().position();
  _upPos = glm::vec3(_downPos.x, 3.3f, _downPos.z);
  transform().setPosition(_upPos);
  if (_line) _lineDefPos = _line->transform().position();
}

void KnifeMove::update() {
  if (GameController::Instance->gameState != GameState::Peeling) return;
  if (input().pointerHeld() && !GameUtils::IsPointerOverUiObject()) {
    if (!_isDown) KnifeDown();
  } else {
    // Every such frame: each call completes the last rise and starts a new one from where the knife is.
    KnifeUp();
  }
}

void KnifeMove::SetTriggerSize(glm::vec3 newSize) {
  if (triggerCollider) triggerCollider->setSize(newSize);
}

void KnifeMove::SetTriggerSize(glm::vec3 newSize, glm::vec3 offset) {
  if (!triggerCollider) return;
  triggerCollider->setSize(newSize);
  triggerCollider->setCenter(offset);
}

void KnifeMove::KnifeDown() {
  if (triggerCollider) triggerCollider->setEnabled(true);
  eng::tween::complete(scene(), &transform());
  eng::SceneObject* line = _line;
  eng::tween::moveTo(transform(), _downPos, _animationTime).onComplete([line] {
    if (line) line->setActive(false);
  });
  _isDown = true;
}

void KnifeMove::KnifeUp() { MoveUp(_animationTime); }

void KnifeMove::KnifeUp(float animTime) {
  if (triggerCollider) triggerCollider->setEnabled(false);
  MoveUp(animTime);
}

void KnifeMove::MoveUp(float duration) {
  eng::tween::complete(scene(), &transform());
  eng::SceneObject* line = _line;
  const glm::vec3 lineHome = _lineDefPos;
  eng::tween::moveTo(transform(), _upPos, duration).onComplete([line, lineHome] {
    if (!line) return;
    line->transform().setPosition(lineHome);
    line->setActive(true);
  });
  _isDown = false;
}

}  // namespace Tarnwick::Views
