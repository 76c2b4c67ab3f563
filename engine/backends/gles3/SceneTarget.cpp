#include "engine/backends/gles3/SceneTarget.h"

#include <cstring>

#include "engine/core/Log.h"

namespace eng::render {

namespace {

// Two triangles over exactly the screen, made from the vertex number: no buffer needed. A quad
// rather than one larger triangle, because a software rasteriser (llvmpipe) copies a screen-aligned
// textured rectangle row by row, a few times faster than it shades triangles, and only a rectangle whose
// coordinates stay within the texture is taken for one.
const char* kVertex = R"(#version 300 es
out vec2 vUv;
void main() {
  int i = gl_VertexID;
  vec2 p = vec2(i == 1 || i == 2 || i == 4 ? 1.0 : -1.0, i == 2 || i == 4 || i == 5 ? 1.0 : -1.0);
  vUv = p * 0.5 + 0.5;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Full precision and a plain read, for the same rasteriser's sake: at lower precision its compiler
// converts the texel to 16 bits and back, which its rectangle path does not take, and that path swaps
// red and blue when the colour is rebuilt from the texel's parts. The texel's alpha is already whole:
// solids are opaque, and everything blended over them keeps the target's alpha at one.
const char* kFragment = R"(#version 300 es
precision highp float;
precision highp sampler2D;
in vec2 vUv;
uniform sampler2D uScene;
out vec4 fragColor;
void main() { fragColor = texture(uScene, vUv); }
)";

bool offers(const char* extension) {
  GLint count = 0;
  glGetIntegerv(GL_NUM_EXTENSIONS, &count);
  for (GLint i = 0; i < count; ++i) {
    const auto* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, i));
    if (name && std::strcmp(name, extension) == 0) return true;
  }
  return false;
}

}  // namespace

bool SceneTarget::build() {
  const bool ok = program_.build("scene-upscale", kVertex, kFragment);
  bgra_ = offers("GL_EXT_texture_format_BGRA8888");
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
  if (bgra_ && allocateAs(size, true)) return true;
  if (bgra_) {
    log::info("render: the driver cannot draw into a BGRA texture; the scene's target is RGBA");
    bgra_ = false;
  }
  if (allocateAs(size, false)) return true;
  log::error("render: no {}x{} target for the scene; it is drawn at full resolution", size.x, size.y);
  return false;
}

// The same rasteriser copies rectangles only from BGRA textures; other drivers take either order.
bool SceneTarget::allocateAs(glm::ivec2 size, bool bgra) {
  freeBuffers();
  glGenTextures(1, &color_);
  glBindTexture(GL_TEXTURE_2D, color_);
  if (bgra) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_BGRA_EXT, size.x, size.y, 0, GL_BGRA_EXT, GL_UNSIGNED_BYTE, nullptr);
  } else {
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, size.x, size.y);
  }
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
  // A texture the driver refused has no storage, and the framebuffer is then incomplete.
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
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
  glDrawArrays(GL_TRIANGLES, 0, 6);
  glBindVertexArray(0);
}

std::size_t SceneTarget::bytes() const {
  // RGBA8 colour and a 24-bit depth buffer, which drivers keep in 32 bits.
  return static_cast<std::size_t>(size_.x) * static_cast<std::size_t>(size_.y) * 8;
}

}  // namespace eng::render
