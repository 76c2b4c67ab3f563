#include "engine/backends/gles3/MeshCache.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/scene3d/Mesh.h"

namespace eng::render {

namespace {

// The same value at a triangle's three corners.
template <class T>
bool sameAtCorners(const std::vector<T>& values, const std::vector<std::uint32_t>& indices, std::size_t first) {
  const T& v = values[indices[first]];
  return values[indices[first + 1]] == v && values[indices[first + 2]] == v;
}

bool facetedMesh(const Mesh& mesh) {
  const auto& indices = mesh.indices();
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    if (!sameAtCorners(mesh.normals(), indices, i)) return false;
    if (mesh.hasColors() && !sameAtCorners(mesh.colors(), indices, i)) return false;
  }
  return true;
}

void uploadIndices(const Mesh& mesh, GpuMesh& gpu) {
  const auto& indices = mesh.indices();
  if (mesh.vertexCount() > 0xFFFF) {
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    gpu.indexType = GL_UNSIGNED_INT;
    return;
  }
  const std::vector<std::uint16_t> narrow(indices.begin(), indices.end());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(narrow.size() * sizeof(std::uint16_t)), narrow.data(),
               GL_STATIC_DRAW);
  gpu.indexType = GL_UNSIGNED_SHORT;
}

GpuMesh upload(const Mesh& mesh) {
  GpuMesh gpu;
  if (mesh.indices().empty()) return gpu;
  std::vector<MeshVertex> vertices(mesh.vertexCount());
  const bool colored = mesh.hasColors();
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const glm::vec3 p = mesh.positions()[i];
    const glm::vec3 n = mesh.normals()[i];
    const glm::vec4 c = colored ? mesh.colors()[i] : glm::vec4(1.0f);
    vertices[i] = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {c.x, c.y, c.z, c.w}};
  }
  glGenVertexArrays(1, &gpu.vertexArray);
  glBindVertexArray(gpu.vertexArray);
  glGenBuffers(1, &gpu.vertexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(),
               GL_STATIC_DRAW);
  glGenBuffers(1, &gpu.indexBuffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
  uploadIndices(mesh, gpu);
  MeshCache::describeVertices();
  glBindVertexArray(0);
  gpu.indexCount = static_cast<GLsizei>(mesh.indices().size());
  gpu.faceted = facetedMesh(mesh);
  return gpu;
}

}  // namespace

void MeshCache::describeVertices() {
  const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  glEnableVertexAttribArray(kPosition);
  glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(kNormal);
  glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(kColor);
  glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(MeshVertex, color)));
}

const GpuMesh* MeshCache::get(const std::shared_ptr<const Mesh>& mesh) {
  if (!mesh) return nullptr;
  auto it = entries_.find(mesh.get());
  if (it != entries_.end() && it->second.mesh.expired()) {
    // A new mesh where a dead one used to live.
    destroy(it->second.gpu);
    entries_.erase(it);
    it = entries_.end();
  }
  if (it == entries_.end()) {
    it = entries_.emplace(mesh.get(), Entry{mesh, upload(*mesh)}).first;
    ++uploads_;
  }
  return it->second.gpu.indexCount > 0 ? &it->second.gpu : nullptr;
}

void MeshCache::collect() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.mesh.expired()) {
      destroy(it->second.gpu);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

void MeshCache::release() {
  for (auto& [mesh, entry] : entries_) destroy(entry.gpu);
  entries_.clear();
}

void MeshCache::destroy(GpuMesh& gpu) {
  if (gpu.vertexArray) glDeleteVertexArrays(1, &gpu.vertexArray);
  if (gpu.vertexBuffer) glDeleteBuffers(1, &gpu.vertexBuffer);
  if (gpu.indexBuffer) glDeleteBuffers(1, &gpu.indexBuffer);
  gpu = {};
}

}  // namespace eng::render
