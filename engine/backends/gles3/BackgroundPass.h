// The backdrop behind the scene: the camera's clear colour as a soft vertical gradient (lighter
// at the top, deeper at the bottom), which gives a flat colour some depth on a small screen.
#pragma once

#include <glm/vec4.hpp>

#include "engine/backends/gles3/GlProgram.h"

namespace eng::render {

class BackgroundPass {
 public:
  bool build();
  void release();
  void forget();

  // `spread` 0 draws the flat colour; 0.2 lifts the top by 20% and deepens the bottom as much. Drawn at
  // the far plane with the depth test on: after the solid scene it fills only what nothing covers.
  void draw(glm::vec4 color, float spread);

 private:
  GlProgram program_;
  GLint top_ = -1;
  GLint bottom_ = -1;
  GLuint vertexArray_ = 0;
};

}  // namespace eng::render
