#include "engine/backends/gles3/SceneTarget.h"

#include "engine/core/Log.h"

namespace eng::render {

namespace {

// One triangle over the whole screen, made from the vertex number: no buffer needed.
const char* kVertex = R"(#version 300 es
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
  vUv = p * 0.5 + 0.5;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

const char* kFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uScene;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uScene, vUv).rgb, 1.0); }
)";

}  // namespace

bool SceneTarget::build() {
  const bool ok = program_.build("scene-upscale", kVertex, kFragment);
  sampler_ = program_.uniform("uScene");
  glGenVertexArrays(1, &vertexArray_);
  return ok;
}

void SceneTarget::release() {
  program_.release();
  if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
  freeBuffers();
  forget();
}

void SceneTarget::forget() {
  program_.forget();
  vertexArray_ = framebuffer_ = color_ = depth_ = 0;
  size_ = glm::ivec2(0);
  broken_ = false;
}

void SceneTarget::freeBuffers() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (color_) glDeleteTextures(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  framebuffer_ = color_ = depth_ = 0;
  size_ = glm::ivec2(0);
}

bool SceneTarget::allocate(glm::ivec2 size) {
  freeBuffers();
  glGenTextures(1, &color_);
  glBindTexture(GL_TEXTURE_2D, color_);
  glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, size.x, size.y);
  // Linear: the stretch blends neighbouring pixels instead of doubling them into blocks.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    log::error("render: no {}x{} target for the scene; it is drawn at full resolution", size.x, size.y);
    freeBuffers();
    return false;
  }
  size_ = size;
  return true;
}

bool SceneTarget::bind(glm::ivec2 size) {
  if (broken_ || !program_.valid() || size.x <= 0 || size.y <= 0) return false;
  if (size != size_ && !allocate(size)) {
    broken_ = true;
    return false;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  return true;
}

void SceneTarget::present(GLuint framebuffer, glm::ivec2 screen) {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, screen.x, screen.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glUseProgram(program_.id());
  glUniform1i(sampler_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, color_);
  glBindVertexArray(vertexArray_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

std::size_t SceneTarget::bytes() const {
  // RGBA8 colour and a 24-bit depth buffer, which drivers keep in 32 bits.
  return static_cast<std::size_t>(size_.x) * static_cast<std::size_t>(size_.y) * 8;
}

}  // namespace eng::render
