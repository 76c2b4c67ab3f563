// The camera's two animated moves (down to the blender, back up); the fruit
// sequence waits on isCameraUp before it brings in the first fruit.
#pragma once

#include "engine/inject/View.h"

namespace eng {
class Animator;
}

namespace Tarnwick::Views {

class CameraController : public eng::inject::View {
 public:
  bool isCameraUp = true;
  eng::Animator* animator = nullptr;
  float cameraSpeed = 1.0f;

  void CameraDown();
  void CameraUp();

 private:
  void PlayMove(const char* state);
};

}  // namespace Tarnwick::Views
