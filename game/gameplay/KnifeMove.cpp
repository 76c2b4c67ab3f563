#include "game/gameplay/KnifeMove.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"

namespace Tarnwick::Views {

void KnifeMove::start() {
  View::start();
  // The scene places the knife at its cutting height; up is the same point raised to 3.3.
  _downPos = transform().position();
  _upPos = glm::vec3(_downPos.x, 3.3f, _downPos.z);
  transform().setPosition(_upPos);
  if (_line) _lineDefPos = _line->transform().position();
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
