// Small meshes drawn one after another in the solid pass, merged into one draw. Each member's vertices
// are moved into world space (and its colour into theirs) on the CPU, so a run of the fruit's peel
// pieces costs the driver one draw and one set of uniforms instead of one each: a software driver
// spends more on a draw's set-up than on a few dozen vertices. The triangles keep their order, so the
// depth test settles every pixel as it would have for the separate draws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/backends/gles3/MeshCache.h"

namespace eng {
class Mesh;
}

namespace eng::render {

class MeshBatch {
 public:
  // A mesh of this many vertices or fewer may join a batch.
  static constexpr std::size_t kMostVertices = 64;
  static bool takes(const Mesh& mesh);

  void build();
  void release();
  void forget();
  // Built in the current context: until then every mesh is drawn on its own.
  bool ready() const { return merged_.vertexArray != 0; }

  // Whether a mesh of `vertices` vertices, flat-faced or not, may join what is held now: the members of
  // one draw share its program, and a 16-bit index reaches them all.
  bool fits(std::size_t vertices, bool faceted) const;
  // `gpu` is the mesh's own copy, drawn as it is when it turns out to be the batch's only member.
  void add(const Mesh& mesh, const GpuMesh& gpu, const glm::mat4& world, glm::vec4 color);

  // What the held members are drawn with, then the batch is empty again: the merged mesh (in world space,
  // in white) or a lone member's own copy with its transform and colour; nothing when none is held.
  struct Draw {
    const GpuMesh* mesh = nullptr;
    glm::mat4 world{1.0f};
    glm::vec4 color{1.0f};
  };
  Draw take();

 private:
  void upload();

  std::vector<MeshVertex> vertices_;
  std::vector<std::uint16_t> indices_;
  std::size_t members_ = 0;
  bool faceted_ = false;
  Draw first_;
  GpuMesh merged_;
};

}  // namespace eng::render
