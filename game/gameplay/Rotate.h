// Spins its object about its own forward axis: steadily, back and forth
// (boomerang), or alternating between two speeds.
#pragma once

#include "engine/inject/View.h"
#include "game/core/Enums.h"

namespace Tarnwick::Views {

class Rotate : public eng::inject::View {
 public:
  RotationType type = RotationType::Linear;
  bool isActive = false;
  float rotationSpeed = 100.0f;  // degrees per second
  float angleToScan = 360.0f;
  float speedChange = 25.0f;
  RotationDirecion _rotationDirection = RotationDirecion::Random;
  int _direction = 1;
  float _scannedAngle = 0.0f;
  bool _slowState = false;

  void start() override;
  void update() override;
};

}  // namespace Tarnwick::Views
