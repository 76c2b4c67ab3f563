// GPU copies of meshes, uploaded the first time a mesh is drawn and shared by every renderer holding
// it. Entries remember their mesh weakly: a mesh that is gone (and any new one at its old address)
// never draws with stale buffers, and collect() hands the buffers back.
#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>

#include "engine/backends/gles3/Gl.h"

namespace eng {
class Mesh;
}

namespace eng::render {

// One vertex as every mesh goes to the GPU: interleaved, at the attribute locations of MeshCache.
struct MeshVertex {
  float position[3];
  float normal[3];
  float color[4];
};

struct GpuMesh {
  GLuint vertexArray = 0;
  GLuint vertexBuffer = 0;
  GLuint indexBuffer = 0;
  GLsizei indexCount = 0;
  // Two bytes an index when every vertex can be numbered in them, half the driver's copy of the indices.
  GLenum indexType = GL_UNSIGNED_INT;
  // Every triangle flat (its three normals the same) and of one colour: lit per vertex, where nothing
  // changes across a face but the direction it is seen from.
  bool faceted = false;
};

class MeshCache {
 public:
  // The interleaved layout every mesh is uploaded in (attribute locations of the mesh shaders).
  static constexpr GLuint kPosition = 0;
  static constexpr GLuint kNormal = 1;
  static constexpr GLuint kColor = 2;
  // Points the bound vertex array's attributes at MeshVertex records in the bound array buffer.
  static void describeVertices();

  // The GPU copy of `mesh`, uploaded now if needed; null for a mesh with nothing to draw.
  const GpuMesh* get(const std::shared_ptr<const Mesh>& mesh);
  // Frees the copies of meshes nobody holds any more.
  void collect();
  // Deletes every copy (the context is current).
  void release();
  // The context is gone and its buffers with it: forget them without deleting.
  void forget() { entries_.clear(); }
  std::size_t size() const { return entries_.size(); }
  std::size_t uploads() const { return uploads_; }

 private:
  struct Entry {
    std::weak_ptr<const Mesh> mesh;
    GpuMesh gpu;
  };
  static void destroy(GpuMesh& gpu);

  std::unordered_map<const Mesh*, Entry> entries_;
  std::size_t uploads_ = 0;
};

}  // namespace eng::render
