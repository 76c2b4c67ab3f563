#include "game/gameplay/Rotate.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Tarnwick::Views {

void Rotate::start() {
  View::start();
  switch (_rotationDirection) {
    case RotationDirecion::Right:
      _direction = 1;
      break;
    case RotationDirecion::Left:
      _direction = -1;
      break;
    case RotationDirecion::Random:
      _direction = random().range(0, 2) == 0 ? -1 : 1;
      break;
  }
}

void Rotate::update() {
  if (!isActive) return;
  const float step = time().deltaTime() * rotationSpeed;
  transform().rotate({0.0f, 0.0f, 1.0f}, step * static_cast<float>(_direction));
  switch (type) {
    case RotationType::Boomerang:
      _scannedAngle += step;
      if (_scannedAngle >= angleToScan) {
        _direction = -_direction;
        _scannedAngle = 0.0f;
      }
      break;
    case RotationType::SpeedChange:
      _scannedAngle += step;
      if (_scannedAngle >= angleToScan) {
        _scannedAngle = 0.0f;
        rotationSpeed += _slowState ? -speedChange : speedChange;
        _slowState = !_slowState;
      }
      break;
    case RotationType::Linear:
      break;
  }
}

}  // namespace Tarnwick::Views
