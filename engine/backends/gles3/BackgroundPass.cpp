#include "engine/backends/gles3/BackgroundPass.h"

#include <glm/common.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace eng::render {

namespace {

// One triangle over the whole screen, made from the vertex number: no buffer needed.
const char* kVertex = R"(#version 300 es
out float vHeight;
void main() {
  vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
  vHeight = p.y * 0.5 + 0.5;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kFragment = R"(#version 300 es
precision mediump float;
in float vHeight;
uniform vec3 uTop;
uniform vec3 uBottom;
out vec4 fragColor;
void main() { fragColor = vec4(mix(uBottom, uTop, smoothstep(0.0, 1.0, vHeight)), 1.0); }
)";

}  // namespace

bool BackgroundPass::build() {
  const bool ok = program_.build("background", kVertex, kFragment);
  top_ = program_.uniform("uTop");
  bottom_ = program_.uniform("uBottom");
  glGenVertexArrays(1, &vertexArray_);
  return ok;
}

void BackgroundPass::release() {
  program_.release();
  if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
  forget();
}

void BackgroundPass::forget() {
  program_.forget();
  vertexArray_ = 0;
}

void BackgroundPass::draw(glm::vec4 color, float spread) {
  if (!program_.valid() || spread <= 0.0f) return;
  const glm::vec3 base(color);
  const glm::vec3 top = glm::min(base * (1.0f + spread) + glm::vec3(0.03f), glm::vec3(1.0f));
  const glm::vec3 bottom = base * (1.0f - spread);
  // At the far plane behind whatever is already drawn, so it may go first or after the solid scene.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glUseProgram(program_.id());
  glUniform3fv(top_, 1, glm::value_ptr(top));
  glUniform3fv(bottom_, 1, glm::value_ptr(bottom));
  glBindVertexArray(vertexArray_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
}

}  // namespace eng::render
