#include "engine/backends/gles3/MeshBatch.h"

#include <glm/mat3x3.hpp>

#include "engine/backends/gles3/MeshPass.h"
#include "engine/scene3d/Mesh.h"

namespace eng::render {

namespace {

constexpr std::size_t kMostIndexed = 0xFFFF;

}  // namespace

bool MeshBatch::takes(const Mesh& mesh) { return mesh.vertexCount() <= kMostVertices; }

void MeshBatch::build() {
  glGenVertexArrays(1, &merged_.vertexArray);
  glBindVertexArray(merged_.vertexArray);
  glGenBuffers(1, &merged_.vertexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, merged_.vertexBuffer);
  glGenBuffers(1, &merged_.indexBuffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, merged_.indexBuffer);
  MeshCache::describeVertices();
  glBindVertexArray(0);
  merged_.indexType = GL_UNSIGNED_SHORT;
}

void MeshBatch::release() {
  if (merged_.vertexArray) glDeleteVertexArrays(1, &merged_.vertexArray);
  if (merged_.vertexBuffer) glDeleteBuffers(1, &merged_.vertexBuffer);
  if (merged_.indexBuffer) glDeleteBuffers(1, &merged_.indexBuffer);
  forget();
}

void MeshBatch::forget() {
  merged_ = {};
  vertices_.clear();
  indices_.clear();
  members_ = 0;
}

bool MeshBatch::fits(std::size_t vertices, bool faceted) const {
  return members_ == 0 || (faceted == faceted_ && vertices_.size() + vertices <= kMostIndexed);
}

void MeshBatch::add(const Mesh& mesh, const GpuMesh& gpu, const glm::mat4& world, glm::vec4 color) {
  if (members_++ == 0) {
    faceted_ = gpu.faceted;
    first_ = {&gpu, world, color};
  }
  // The same normal matrix the mesh program is given for a mesh drawn on its own.
  const glm::mat3 normalMatrix = MeshPass::normalMatrix(world);
  const auto base = static_cast<std::uint16_t>(vertices_.size());
  const bool colored = mesh.hasColors();
  for (std::size_t i = 0; i < mesh.vertexCount(); ++i) {
    const glm::vec3 p = glm::vec3(world * glm::vec4(mesh.positions()[i], 1.0f));
    const glm::vec3 n = normalMatrix * mesh.normals()[i];
    const glm::vec4 c = color * (colored ? mesh.colors()[i] : glm::vec4(1.0f));
    vertices_.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}, {c.x, c.y, c.z, c.w}});
  }
  for (std::uint32_t index : mesh.indices()) indices_.push_back(static_cast<std::uint16_t>(base + index));
}

MeshBatch::Draw MeshBatch::take() {
  Draw draw;
  if (members_ == 1) draw = first_;
  if (members_ > 1) {
    upload();
    draw.mesh = &merged_;
  }
  vertices_.clear();
  indices_.clear();
  members_ = 0;
  return draw;
}

// New storage for each draw: a driver still reading the last one's is never waited for.
void MeshBatch::upload() {
  glBindVertexArray(merged_.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, merged_.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(MeshVertex)), vertices_.data(),
               GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint16_t)),
               indices_.data(), GL_STREAM_DRAW);
  glBindVertexArray(0);
  merged_.indexCount = static_cast<GLsizei>(indices_.size());
  merged_.faceted = faceted_;
}

}  // namespace eng::render
