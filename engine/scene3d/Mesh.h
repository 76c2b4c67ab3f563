// Triangle geometry as plain data (positions, normals, optional colours, indices) with the
// primitive shapes the game builds its props from. Nothing here touches the GPU: a renderer
// uploads a Mesh the first time it draws it and shares it between every MeshRenderer that
// holds the same std::shared_ptr<const Mesh>.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace eng {

// An axis-aligned box; empty until a point is added.
struct Bounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
  bool empty = true;

  void encapsulate(glm::vec3 point);
  glm::vec3 center() const { return (min + max) * 0.5f; }
  glm::vec3 size() const { return max - min; }
  glm::vec3 extents() const { return (max - min) * 0.5f; }
  bool contains(glm::vec3 point, float tolerance = 1e-5f) const;
};

// The part of a sphere to build, in degrees: latitude from -90 (bottom pole) to 90 (top pole),
// longitude from 0 to 360 round the vertical axis, starting at +X and turning towards -Z.
// Anything less than the whole gives an open patch, which is how a fruit is cut into pieces.
struct SphereRange {
  float latitudeFrom = -90.0f;
  float latitudeTo = 90.0f;
  float longitudeFrom = 0.0f;
  float longitudeTo = 360.0f;
};

class Mesh {
 public:
  Mesh() = default;
  // Checks what it is given: triangles with an index out of range are dropped, normals that do
  // not match the positions are recomputed and colours that do not match are dropped, each with
  // a logged error naming the mesh.
  Mesh(std::string name, std::vector<glm::vec3> positions, std::vector<glm::vec3> normals,
       std::vector<std::uint32_t> indices, std::vector<glm::vec4> colors = {});

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }

  const std::vector<glm::vec3>& positions() const { return positions_; }
  const std::vector<glm::vec3>& normals() const { return normals_; }
  // Empty, or one colour per vertex.
  const std::vector<glm::vec4>& colors() const { return colors_; }
  bool hasColors() const { return !colors_.empty(); }
  // Three per triangle (a, b, c), wound so that cross(b - a, c - a) points the way the normals face.
  const std::vector<std::uint32_t>& indices() const { return indices_; }

  std::size_t vertexCount() const { return positions_.size(); }
  std::size_t triangleCount() const { return indices_.size() / 3; }
  // Of the vertices, in the mesh's own space.
  const Bounds& bounds() const { return bounds_; }
  // A closed box that is exactly its bounds (one made by box()): a ray that meets the bounds meets it.
  bool fillsBounds() const { return fillsBounds_; }

  // Every vertex the same colour (vertex-coloured props need no material per colour).
  void setColor(glm::vec4 color);
  // Smooth normals from the triangles, each vertex the area-weighted average of its faces.
  void recalculateNormals();

  // A box centred on the origin; each face has its own four vertices so its edges stay sharp.
  static Mesh box(glm::vec3 size = glm::vec3(1.0f));
  // A sphere (or a patch of one) centred on the origin, `longitudeSegments` round and
  // `latitudeSegments` from pole to pole over the range asked for (at least 3 and 2 over the
  // whole sphere; fewer are raised to that). A patch gets its share of the segments, at least one.
  static Mesh uvSphere(float radius = 0.5f, int longitudeSegments = 24, int latitudeSegments = 16,
                       SphereRange range = {});
  // An upright cylinder centred on the origin (from -height/2 to height/2), with or without caps.
  static Mesh cylinder(float radius = 0.5f, float height = 1.0f, int segments = 24, bool capped = true);
  // An upright cone: its base disc at -height/2, its tip at height/2.
  static Mesh cone(float radius = 0.5f, float height = 1.0f, int segments = 24, bool capped = true);

 private:
  void computeBounds();

  std::string name_;
  std::vector<glm::vec3> positions_;
  std::vector<glm::vec3> normals_;
  std::vector<glm::vec4> colors_;
  std::vector<std::uint32_t> indices_;
  Bounds bounds_;
  bool fillsBounds_ = false;
};

}  // namespace eng
