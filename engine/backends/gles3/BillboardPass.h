// Camera-facing quads drawn in one batch after the solid scene: particles as soft round dots and
// sprites as soft rings (the game ships no sprite images; a ring reads as a marker at any size).
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/backends/gles3/GlProgram.h"
#include "engine/scene3d/Billboard.h"

namespace eng::render {

class BillboardPass {
 public:
  bool build();
  void release();
  void forget();

  // Starts a frame's quads, facing a camera whose right and up axes (world space) are given.
  void begin(glm::vec3 cameraRight, glm::vec3 cameraUp);
  void add(const Billboard& billboard);
  std::size_t count() const { return vertices_.size() / 4; }
  // Blended over what is drawn, depth-tested but not written, so dots pass behind the fruit.
  void draw(const glm::mat4& viewProjection);

 private:
  struct Vertex {
    glm::vec3 position;
    glm::vec2 corner;
    glm::vec4 color;
    float shape;
  };

  GlProgram program_;
  GLint viewProjection_ = -1;
  GLuint vertexArray_ = 0;
  GLuint vertexBuffer_ = 0;
  GLuint indexBuffer_ = 0;
  std::size_t indexCapacity_ = 0;  // quads the index buffer holds
  glm::vec3 right_{1.0f, 0.0f, 0.0f};
  glm::vec3 up_{0.0f, 1.0f, 0.0f};
  std::vector<Vertex> vertices_;
};

}  // namespace eng::render
