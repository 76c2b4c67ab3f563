/*
 * Builds triangle meshes on the CPU and repairs bad input. The shape functions clean up their
 * sizes and segment counts, fill plain vectors of positions, normals and indices, and hand them to
 * one constructor, which drops bad triangles, settles colours and normals and then measures the
 * bounds. The order inside that constructor matters, because normals are computed from indices
 * that must already be in range. Curved shapes place their points through around(), so their
 * angles and winding agree, and a full turn repeats its first vertices at the end instead of
 * wrapping indices.
 */
#include "engine/scene3d/Mesh.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Log.h"

namespace eng {

void Bounds::encapsulate(glm::vec3 point) {
  // The first point replaces both corners; merging it with the default zeros would stretch the box
  // to the origin.
  if (empty) {
    min = max = point;
    empty = false;
    return;
  }
  min = glm::min(min, point);
  max = glm::max(max, point);
}

bool Bounds::contains(glm::vec3 point, float tolerance) const {
  // An empty box still has zero corners, so without this test it would seem to contain the origin.
  if (empty) return false;
  for (int i = 0; i < 3; ++i)
    if (point[i] < min[i] - tolerance || point[i] > max[i] + tolerance) return false;
  return true;
}

Mesh::Mesh(std::string name, std::vector<glm::vec3> positions, std::vector<glm::vec3> normals,
           std::vector<std::uint32_t> indices, std::vector<glm::vec4> colors)
    : name_(std::move(name)),
      positions_(std::move(positions)),
      normals_(std::move(normals)),
      colors_(std::move(colors)),
      indices_(std::move(indices)) {
  // Has to come first, as the loop below reads indices in threes. Seven indices leave a remainder
  // of 1, so six stay.
  if (indices_.size() % 3 != 0) {
    log::error("mesh '{}': {} indices is not whole triangles; the last {} dropped", name_, indices_.size(),
               indices_.size() % 3);
    indices_.resize(indices_.size() - indices_.size() % 3);
  }
  const std::size_t vertices = positions_.size();
  std::size_t kept = 0;
  // Compacts the list in place: `kept` never runs ahead of `t`, so no triangle is overwritten
  // before it has been read. If the second of three triangles is bad, the third moves from index 6
  // to index 3 and six indices remain.
  for (std::size_t t = 0; t < indices_.size(); t += 3) {
    if (indices_[t] >= vertices || indices_[t + 1] >= vertices || indices_[t + 2] >= vertices) continue;
    std::copy_n(indices_.begin() + static_cast<std::ptrdiff_t>(t), 3,
                indices_.begin() + static_cast<std::ptrdiff_t>(kept));
    kept += 3;
  }
  if (kept != indices_.size()) {
    log::error("mesh '{}': {} triangles point past its {} vertices and were dropped", name_,
               (indices_.size() - kept) / 3, vertices);
    indices_.resize(kept);
  }
  // Having no colours is normal and passes silently. A wrong count cannot be matched to vertices
  // by index, so the whole list goes.
  if (!colors_.empty() && colors_.size() != vertices) {
    log::error("mesh '{}': {} colours for {} vertices; colours dropped", name_, colors_.size(), vertices);
    colors_.clear();
  }
  // Passing no normals is the quiet way to have them computed; only a wrong count is logged. This
  // must follow the index filter, since recalculateNormals() looks up positions without checking
  // the range.
  if (normals_.size() != vertices) {
    if (!normals_.empty())
      log::error("mesh '{}': {} normals for {} vertices; recomputed", name_, normals_.size(), vertices);
    recalculateNormals();
  }
  computeBounds();
}

void Mesh::setColor(glm::vec4 color) { colors_.assign(positions_.size(), color); }

// Smoothing happens only between triangles that share a vertex index. Vertices that merely lie at
// the same spot, as along the edges of box(), keep separate normals.
void Mesh::recalculateNormals() {
  normals_.assign(positions_.size(), glm::vec3(0.0f));
  for (std::size_t t = 0; t + 2 < indices_.size(); t += 3) {
    const glm::vec3 a = positions_[indices_[t]], b = positions_[indices_[t + 1]], c = positions_[indices_[t + 2]];
    const glm::vec3 face = glm::cross(b - a, c - a);  // length is twice the area: larger faces weigh more
    for (int k = 0; k < 3; ++k) normals_[indices_[t + k]] += face;
  }
  for (auto& n : normals_) {
    const float length = glm::length(n);
    // A vertex no triangle uses, or whose faces have no area or cancel out, has no direction to
    // normalize; it gets straight up instead of a division by zero.
    n = length > 1e-12f ? n / length : glm::vec3(0.0f, 1.0f, 0.0f);
  }
}

void Mesh::computeBounds() {
  bounds_ = Bounds{};
  for (const auto& p : positions_) bounds_.encapsulate(p);
}

namespace {

// A point on the unit circle round the vertical axis, turning from +X towards -Z as the angle grows.
glm::vec3 around(float radians) { return {std::cos(radians), 0.0f, -std::sin(radians)}; }

// A negative, infinite or NaN size becomes 0, so the shape collapses in that direction but keeps
// its vertices and triangles.
float sanitizeSize(float value, const char* what, const char* shape) {
  if (std::isfinite(value) && value >= 0.0f) return value;
  log::error("{} {} of {} is not a size; using 0", shape, what, value);
  return 0.0f;
}

// Two triangles of a quad whose corners are laid out as
//   c d
//   a b   with a->b along the surface's first direction and a->c along its second.
void addQuad(std::vector<std::uint32_t>& out, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
             bool lowerTriangle = true, bool upperTriangle = true) {
  // Both triangles share the diagonal a-d and face along first direction x second, so callers
  // choose those directions to make that side the outside. On the cylinder at angle 0 they are -Z
  // and +Y, whose cross product is +X, outward.
  if (lowerTriangle) out.insert(out.end(), {a, b, d});
  if (upperTriangle) out.insert(out.end(), {a, d, c});
}

// A flat disc at height y facing up (+Y) or down; its rim runs from `fromAngle` over `segments` steps.
void addDisc(std::vector<glm::vec3>& positions, std::vector<glm::vec3>& normals, std::vector<std::uint32_t>& indices,
             float radius, float y, int segments, bool facingUp) {
  // Taken before anything is added, so the disc's indices are right when it is appended to a shape
  // that already has vertices. The disc brings its own rim rather than reusing the side's, which
  // keeps the edge sharp under a flat normal.
  const auto centre = static_cast<std::uint32_t>(positions.size());
  const glm::vec3 normal(0.0f, facingUp ? 1.0f : -1.0f, 0.0f);
  positions.emplace_back(0.0f, y, 0.0f);
  normals.push_back(normal);
  for (int j = 0; j <= segments; ++j) {
    positions.push_back(around(glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(segments)) * radius +
                        glm::vec3(0.0f, y, 0.0f));
    normals.push_back(normal);
  }
  for (int j = 0; j < segments; ++j) {
    const auto k = centre + 1 + static_cast<std::uint32_t>(j);
    // around() turns counter-clockwise seen from above, so centre, k, k + 1 faces up; the
    // underside needs the reverse.
    if (facingUp)
      indices.insert(indices.end(), {centre, k, k + 1});
    else
      indices.insert(indices.end(), {centre, k + 1, k});
  }
}

}  // namespace

Mesh Mesh::box(glm::vec3 size) {
  for (int i = 0; i < 3; ++i) size[i] = sanitizeSize(size[i], "size", "box");
  const glm::vec3 half = size * 0.5f;
  std::vector<glm::vec3> positions, normals;
  std::vector<std::uint32_t> indices;
  positions.reserve(24);
  normals.reserve(24);
  indices.reserve(36);
  const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {1.0f, -1.0f}) {
      const glm::vec3 n = axes[axis] * sign;
      // For the +X face u is +Y and v is +Z; for the -X face u stays and v turns to -Z, which
      // keeps both wound outward.
      const glm::vec3 u = axes[(axis + 1) % 3];
      const glm::vec3 v = glm::cross(n, u);  // u x v == n, so the corners below wind counter-clockwise
      const auto first = static_cast<std::uint32_t>(positions.size());
      for (const glm::vec2 corner : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)}) {
        // Before scaling, every corner has components of 1 or -1. For a size of (2, 4, 6) the
        // first corner of the +X face is (1, -1, -1) times (1, 2, 3), that is (1, -2, -3).
        positions.push_back((n + u * corner.x + v * corner.y) * half);
        normals.push_back(n);
      }
      indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
  }
  Mesh box("box", std::move(positions), std::move(normals), std::move(indices));
  // Set afterwards because the constructor cannot tell a box from other triangles.
  box.fillsBounds_ = true;
  return box;
}

Mesh Mesh::uvSphere(float radius, int longitudeSegments, int latitudeSegments, SphereRange range) {
  radius = sanitizeSize(radius, "radius", "sphere");
  // Tested before the swaps and clamps, which would let NaN through.
  if (!std::isfinite(range.latitudeFrom) || !std::isfinite(range.latitudeTo) || !std::isfinite(range.longitudeFrom) ||
      !std::isfinite(range.longitudeTo)) {
    log::error("sphere range is not a number; building the whole sphere");
    range = SphereRange{};
  }
  if (range.latitudeFrom > range.latitudeTo) std::swap(range.latitudeFrom, range.latitudeTo);
  if (range.longitudeFrom > range.longitudeTo) std::swap(range.longitudeFrom, range.longitudeTo);
  range.latitudeFrom = std::clamp(range.latitudeFrom, -90.0f, 90.0f);
  range.latitudeTo = std::clamp(range.latitudeTo, -90.0f, 90.0f);
  // The start may be any angle, but the span is at most one turn: 300 to 400 stays as it is, while
  // 0 to 500 ends at 360, so the surface never overlaps itself.
  range.longitudeTo = std::min(range.longitudeTo, range.longitudeFrom + 360.0f);
  const float latSpan = range.latitudeTo - range.latitudeFrom;
  const float lonSpan = range.longitudeTo - range.longitudeFrom;
  // Clamping can empty a range that had some width: latitudes 95 to 120 both become 90.
  if (latSpan <= 0.0f || lonSpan <= 0.0f) {
    log::error("sphere patch from latitude {} to {}, longitude {} to {} has no area; the mesh is empty",
               range.latitudeFrom, range.latitudeTo, range.longitudeFrom, range.longitudeTo);
    return Mesh("sphere", {}, {}, {});
  }
  longitudeSegments = std::max(longitudeSegments, 3);
  latitudeSegments = std::max(latitudeSegments, 2);
  // A patch keeps the whole sphere's density so neighbouring patches meet vertex for vertex.
  const int columns = std::max(1, static_cast<int>(std::lround(longitudeSegments * lonSpan / 360.0f)));
  // With 16 latitude segments, a patch from 0 to 45 degrees gets 16 * 45 / 180 = 4 rows.
  const int rows = std::max(1, static_cast<int>(std::lround(latitudeSegments * latSpan / 180.0f)));
  // The clamp above yields exactly -90 or 90 for anything beyond, so these comparisons need no
  // tolerance.
  const bool bottomPole = range.latitudeFrom <= -90.0f;
  const bool topPole = range.latitudeTo >= 90.0f;

  std::vector<glm::vec3> positions, normals;
  std::vector<std::uint32_t> indices;
  const auto vertexCount = static_cast<std::size_t>((rows + 1) * (columns + 1));
  positions.reserve(vertexCount);
  normals.reserve(vertexCount);
  for (int i = 0; i <= rows; ++i) {
    const float lat = glm::radians(range.latitudeFrom + latSpan * static_cast<float>(i) / static_cast<float>(rows));
    for (int j = 0; j <= columns; ++j) {
      const float lon =
          glm::radians(range.longitudeFrom + lonSpan * static_cast<float>(j) / static_cast<float>(columns));
      const glm::vec3 direction = around(lon) * std::cos(lat) + glm::vec3(0.0f, std::sin(lat), 0.0f);
      positions.push_back(direction * radius);
      // Taken from the direction, not the position, so a sphere of radius 0 still has usable
      // normals.
      normals.push_back(glm::normalize(direction));
    }
  }
  // Vertices lie row by row from the bottom, so adding the stride moves one row up. With 24
  // columns it is 25: the quad at row 1, column 2 starts at 27 and has 52 and 53 above it.
  const auto stride = static_cast<std::uint32_t>(columns + 1);
  indices.reserve(static_cast<std::size_t>(rows * columns * 6));
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < columns; ++j) {
      const auto a = static_cast<std::uint32_t>(i) * stride + static_cast<std::uint32_t>(j);
      // At a pole two corners of the quad meet; keep only the triangle that still has an area.
      addQuad(indices, a, a + 1, a + stride, a + stride + 1, !(bottomPole && i == 0), !(topPole && i == rows - 1));
    }
  }
  return Mesh("sphere", std::move(positions), std::move(normals), std::move(indices));
}

Mesh Mesh::cylinder(float radius, float height, int segments, bool capped) {
  radius = sanitizeSize(radius, "radius", "cylinder");
  height = sanitizeSize(height, "height", "cylinder");
  segments = std::max(segments, 3);
  std::vector<glm::vec3> positions, normals;
  std::vector<std::uint32_t> indices;
  const float half = height * 0.5f;
  // Vertices go in pairs, bottom at even indices and top at odd ones, and the last pair repeats
  // the first to close the side.
  for (int j = 0; j <= segments; ++j) {
    const glm::vec3 out = around(glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(segments));
    positions.push_back(out * radius + glm::vec3(0.0f, -half, 0.0f));
    positions.push_back(out * radius + glm::vec3(0.0f, half, 0.0f));
    normals.push_back(out);
    normals.push_back(out);
  }
  for (int j = 0; j < segments; ++j) {
    const auto a = static_cast<std::uint32_t>(j * 2);
    // The first quad is 0, 2, 1, 3, giving triangles 0, 2, 3 and 0, 3, 1.
    addQuad(indices, a, a + 2, a + 1, a + 3);
  }
  if (capped) {
    addDisc(positions, normals, indices, radius, half, segments, true);
    addDisc(positions, normals, indices, radius, -half, segments, false);
  }
  return Mesh("cylinder", std::move(positions), std::move(normals), std::move(indices));
}

Mesh Mesh::cone(float radius, float height, int segments, bool capped) {
  radius = sanitizeSize(radius, "radius", "cone");
  height = sanitizeSize(height, "height", "cone");
  segments = std::max(segments, 3);
  std::vector<glm::vec3> positions, normals;
  std::vector<std::uint32_t> indices;
  const float half = height * 0.5f;
  // The side's normal leans up by the cone's slope; a flat cone (no height) faces straight up.
  auto slanted = [&](float angle) {
    // Swapping the two lengths gives a vector at right angles to the side, which runs inward by
    // radius while rising by height. Radius 3 and height 4 give 0.8 outward and 0.6 up. Only when
    // both are 0 is there nothing to normalize.
    const glm::vec3 n = around(angle) * height + glm::vec3(0.0f, radius, 0.0f);
    return glm::length(n) > 0.0f ? glm::normalize(n) : glm::vec3(0.0f, 1.0f, 0.0f);
  };
  const float step = glm::two_pi<float>() / static_cast<float>(segments);
  for (int j = 0; j <= segments; ++j) {
    const float angle = step * static_cast<float>(j);
    positions.push_back(around(angle) * radius + glm::vec3(0.0f, -half, 0.0f));
    normals.push_back(slanted(angle));
  }
  // One tip vertex per face, so each face's normal at the tip points between its two edges.
  for (int j = 0; j < segments; ++j) {
    positions.emplace_back(0.0f, half, 0.0f);
    normals.push_back(slanted(step * (static_cast<float>(j) + 0.5f)));
  }
  // The rim fills the first segments + 1 places and the tips follow. With 24 segments they start
  // at 25, so face 2 is 2, 3, 27.
  const auto tips = static_cast<std::uint32_t>(segments + 1);
  for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j)
    indices.insert(indices.end(), {j, j + 1, tips + j});
  if (capped) addDisc(positions, normals, indices, radius, -half, segments, false);
  return Mesh("cone", std::move(positions), std::move(normals), std::move(indices));
}

}  // namespace eng
