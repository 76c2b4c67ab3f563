#include "engine/backends/gles3/BillboardPass.h"

#include <cstdint>
#include <glm/gtc/type_ptr.hpp>

namespace eng::render {

namespace {

const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aShape;
uniform mat4 uViewProjection;
out vec2 vCorner;
out vec4 vColor;
out float vShape;
void main() {
  vCorner = aCorner;
  vColor = aColor;
  vShape = aShape;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* kFragment = R"(#version 300 es
precision mediump float;
in vec2 vCorner;
in vec4 vColor;
in float vShape;
out vec4 fragColor;
void main() {
  float r = length(vCorner);
  float alpha;
  vec3 color = vColor.rgb;
  if (vShape < 0.5) {
    alpha = 1.0 - smoothstep(0.55, 1.0, r);
    color = mix(color, vec3(1.0), 0.35 * (1.0 - smoothstep(0.0, 0.45, r)));
  } else {
    alpha = 1.0 - smoothstep(0.08, 0.2, abs(r - 0.72));
    alpha = max(alpha, 0.25 * (1.0 - smoothstep(0.5, 0.62, r)));
  }
  alpha *= vColor.a;
  if (alpha < 0.01) discard;
  fragColor = vec4(color, alpha);
}
)";

}  // namespace

bool BillboardPass::build() {
  const bool ok = program_.build("billboard", kVertex, kFragment);
  viewProjection_ = program_.uniform("uViewProjection");
  glGenVertexArrays(1, &vertexArray_);
  glBindVertexArray(vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, corner)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, shape)));
  glBindVertexArray(0);
  indexCapacity_ = 0;
  return ok;
}

void BillboardPass::release() {
  program_.release();
  if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
  if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
  if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
  forget();
}

void BillboardPass::forget() {
  program_.forget();
  vertexArray_ = vertexBuffer_ = indexBuffer_ = 0;
  indexCapacity_ = 0;
}

void BillboardPass::begin(glm::vec3 cameraRight, glm::vec3 cameraUp) {
  right_ = cameraRight;
  up_ = cameraUp;
  vertices_.clear();
}

void BillboardPass::add(const Billboard& billboard) {
  if (!billboard.visible()) return;
  const glm::vec3 x = right_ * (billboard.size.x * 0.5f);
  const glm::vec3 y = up_ * (billboard.size.y * 0.5f);
  const glm::vec3 center = billboard.center;
  const glm::vec4 color = billboard.color;
  const float s = billboard.shape == BillboardShape::Ring ? 1.0f : 0.0f;
  vertices_.push_back({center - x - y, {-1.0f, -1.0f}, color, s});
  vertices_.push_back({center + x - y, {1.0f, -1.0f}, color, s});
  vertices_.push_back({center + x + y, {1.0f, 1.0f}, color, s});
  vertices_.push_back({center - x + y, {-1.0f, 1.0f}, color, s});
}

void BillboardPass::draw(const glm::mat4& viewProjection) {
  const std::size_t quads = count();
  if (quads == 0 || !program_.valid()) return;
  glBindVertexArray(vertexArray_);
  if (quads > indexCapacity_) {
    // Every quad is two triangles over its four corners; the pattern only grows.
    std::size_t capacity = indexCapacity_ ? indexCapacity_ : 256;
    while (capacity < quads) capacity *= 2;
    std::vector<std::uint32_t> indices(capacity * 6);
    for (std::size_t q = 0; q < capacity; ++q) {
      const auto base = static_cast<std::uint32_t>(q * 4);
      const std::uint32_t quad[6] = {base, base + 2, base + 1, base, base + 3, base + 2};
      std::copy(quad, quad + 6, indices.begin() + static_cast<std::ptrdiff_t>(q * 6));
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    indexCapacity_ = capacity;
  }
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  // A fresh store each frame lets the driver hand over new memory instead of waiting on the last draw.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  glUseProgram(program_.id());
  glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
}

}  // namespace eng::render
