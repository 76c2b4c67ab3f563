// Where the 3D scene is drawn when it is drawn at fewer pixels than the screen: a colour texture
// and a depth buffer of the scaled size, stretched over the whole screen afterwards so the interface
// can still be drawn sharp at full resolution on top. A software rasteriser's cost follows the pixel
// count, so a phone's 2.5 million pixels are far cheaper shaded at a quarter of that.
#pragma once

#include <glm/vec2.hpp>

#include "engine/backends/gles3/GlProgram.h"

namespace eng::render {

class SceneTarget {
 public:
  bool build();
  void release();
  void forget();

  // Makes a target of `size` pixels current (reallocated only when the size changes); false when the
  // driver refused it, in which case the scene is drawn straight to the screen.
  bool bind(glm::ivec2 size);
  // Stretches what was drawn over `screen` pixels of the framebuffer `framebuffer`, which is left bound.
  void present(GLuint framebuffer, glm::ivec2 screen);
  glm::ivec2 size() const { return size_; }
  // Bytes the target holds on the GPU (colour and depth), for a memory report.
  std::size_t bytes() const;

 private:
  bool allocate(glm::ivec2 size);
  bool allocateAs(glm::ivec2 size, bool bgra);
  void freeBuffers();

  GlProgram program_;
  GLint sampler_ = -1;
  GLuint vertexArray_ = 0;
  GLuint framebuffer_ = 0;
  GLuint color_ = 0;
  GLuint depth_ = 0;
  glm::ivec2 size_{0};
  bool broken_ = false;
  bool bgra_ = false;  // the driver takes BGRA textures
};

}  // namespace eng::render
