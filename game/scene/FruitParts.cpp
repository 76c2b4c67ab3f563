/*
 * Collects the vertices and triangles of a fruit's mesh and sets stems, leaves and calyxes on its
 * near end. AddFruitPart looks up the spot on the body's surface and passes it to the function for
 * that kind of part, which adds its shape to the same MeshBuilder in metres. The shapes need not
 * care about winding, since the builder turns each triangle by its normals. Building comes last
 * and once: it rescales the stored points in place, so a second call would scale them again.
 */
#include "game/scene/FruitParts.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <numbers>

namespace Tarnwick::Scenes {

namespace {

using glm::vec3;
using glm::vec4;
constexpr float kPi = std::numbers::pi_v<float>;

// Where the near end's surface is `offset` metres from the spit, at `angle`.
float AlongAt(const FruitKind& kind, float offset, float angle) {
  // Walks from the near end towards the middle in steps of 0.005. The bend is taken off first, so
  // the distance is measured from the body's own curved axis. If the body never reaches `offset`,
  // the walk ends at about the middle.
  float along = -1.0f;
  for (int i = 0; i < 200 && along < 0.0f; ++i, along += 0.005f) {
    const vec3 p = FruitSurface(kind, along, angle);
    if (std::hypot(p.x, p.y - kind.look.bend * (kind.radius - kind.thickness) * along * along) >= offset) break;
  }
  return along;
}

// A flat piece seen from both sides: `outline` in the plane of `u` and `v`, fanned from `centre`.
void Flat(MeshBuilder& b, vec3 centre, vec3 u, vec3 v, const std::vector<glm::vec2>& outline, vec4 middle, vec4 rim) {
  const vec3 n = glm::normalize(glm::cross(u, v));
  // Each side has its own vertices because a vertex carries one normal and the two sides need
  // opposite ones.
  for (float side : {1.0f, -1.0f}) {
    const std::uint32_t hub = b.vertex(centre, n * side, middle);
    std::vector<std::uint32_t> ring;
    for (const glm::vec2& q : outline) ring.push_back(b.vertex(centre + u * q.x + v * q.y, n * side, rim));
    for (std::size_t i = 0; i < ring.size(); ++i) b.triangle(hub, ring[i], ring[(i + 1) % ring.size()]);
  }
}

void Stem(MeshBuilder& b, vec3 base, vec3 out, const FruitPart& part) {
  // Points towards the player, leaning outwards by about 24 degrees.
  const vec3 dir = glm::normalize(out * 0.45f + vec3(0.0f, 0.0f, -1.0f));
  const vec3 side = glm::normalize(glm::cross(dir, vec3(0.0f, 1.0f, 0.0f)) + vec3(1e-4f, 0.0f, 0.0f));
  const vec3 up = glm::cross(side, dir);
  constexpr int kSides = 6;
  // A stem of 0.2 is 0.024 thick in radius; below a length of 0.15 the minimum of 0.018 takes
  // over.
  const float thick = std::max(0.018f, part.size * 0.12f);
  std::vector<std::uint32_t> low, high;
  for (int i = 0; i <= kSides; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / kSides;
    const vec3 radial = side * std::cos(a) + up * std::sin(a);
    // Sunk a little into the body, thinner at its tip.
    low.push_back(b.vertex(base - dir * 0.03f + radial * thick, radial, part.colour));
    high.push_back(b.vertex(base + dir * part.size + radial * thick * 0.7f, radial, part.colour * 1.15f));
  }
  // Each ring holds seven vertices, the last on top of the first, so i + 1 needs no wrapping.
  for (int i = 0; i < kSides; ++i) b.quad(low[i], low[i + 1], high[i + 1], high[i]);
  const std::uint32_t tip = b.vertex(base + dir * part.size, dir, part.colour * 1.15f);
  for (int i = 0; i < kSides; ++i) b.triangle(high[i], high[i + 1], tip);
}

// Laid on the skin beside the stem, a little clear of it so the fruit's curve does not cut into it.
void Leaf(MeshBuilder& b, float angle, vec3 out, const FruitPart& part) {
  // Aims at the leaf's middle, half a length further out than its inner end: offset 0.1 and size
  // 0.2 put it 0.2 from the spit.
  const float along = AlongAt(b.kind(), part.offset + part.size * 0.5f, angle);
  const vec3 n = FruitNormal(b.kind(), along, angle);
  const vec3 centre = FruitSurface(b.kind(), along, angle) + n * 0.05f;
  // Takes the part along the normal out of `out`, which leaves the outward direction lying flat on
  // the skin.
  const vec3 axis = glm::normalize(out - n * glm::dot(out, n));
  const vec3 across = glm::normalize(glm::cross(n, axis));
  std::vector<glm::vec2> outline;
  constexpr int kSteps = 7;
  for (int i = 0; i <= kSteps; ++i) {
    const float s = static_cast<float>(i) / kSteps;
    outline.push_back({(s - 0.5f) * part.size, 0.32f * part.size * std::pow(std::sin(kPi * s), 0.8f)});
  }
  for (int i = kSteps - 1; i > 0; --i) outline.push_back({outline[i].x, -outline[i].y});
  // The vein runs along the middle a shade lighter than the rim.
  Flat(b, centre, axis, across, outline, part.colour * 1.25f, part.colour * 0.85f);
}

// Ten points, by turns at 0.5 and 0.2 of the size, make a five-pointed star with one point
// straight up. It is set 0.012 in front of the surface so the two do not lie in the same place.
void Calyx(MeshBuilder& b, vec3 base, const FruitPart& part) {
  std::vector<glm::vec2> star;
  for (int i = 0; i < 10; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / 10.0f;
    const float r = (i % 2 == 0 ? 0.5f : 0.2f) * part.size;
    star.push_back({r * std::sin(a), r * std::cos(a)});
  }
  Flat(b, base - vec3(0.0f, 0.0f, 0.012f), vec3(1.0f, 0.0f, 0.0f), vec3(0.0f, 1.0f, 0.0f), star, part.colour * 0.8f,
       part.colour * 1.1f);
}

}  // namespace

// Keeps a reference, so the kind must outlive the builder.
MeshBuilder::MeshBuilder(const FruitKind& kind) : kind_(kind) {}

std::uint32_t MeshBuilder::vertex(vec3 position, vec3 normal, vec4 colour) {
  positions_.push_back(position);
  normals_.push_back(normal);
  // Callers brighten colours by factors such as 1.25, which can go above 1.
  colours_.push_back(glm::clamp(colour, vec4(0.0f), vec4(1.0f)));
  return static_cast<std::uint32_t>(positions_.size() - 1);
}

// Compares the face's direction with the sum of its corner normals and swaps two corners if they
// disagree. The normals must therefore be right before a triangle is added.
void MeshBuilder::triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  const vec3 face = glm::cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
  if (glm::dot(face, normals_[a] + normals_[b] + normals_[c]) < 0.0f) std::swap(b, c);
  indices_.insert(indices_.end(), {a, b, c});
}

// The corners must go round the edge in order, since a to c is the diagonal both triangles share.
void MeshBuilder::quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  triangle(a, b, c);
  triangle(a, c, d);
}

eng::Mesh MeshBuilder::build(const std::string& name) {
  // The body object is scaled to the radius under the peel round the spit and to the length along it.
  const float under = 2.0f * (kind_.radius - kind_.thickness);
  // Needs a radius larger than the thickness and a length above 0, as the points are divided by
  // this. Radius 0.5, thickness 0 and length 1 give a scale of 1 and leave the points as they are.
  const vec3 scale(under, under, kind_.length);
  for (vec3& p : positions_) p /= scale;
  // Normals are multiplied where points are divided; otherwise they would tilt off the surface
  // when length and width differ.
  for (vec3& n : normals_) n = glm::normalize(n * scale);
  return eng::Mesh(name, positions_, normals_, indices_, colours_);
}

void AddFruitPart(MeshBuilder& b, const FruitPart& part) {
  const float angle = part.angle * kPi / 180.0f;
  // 0 degrees is straight up and 90 degrees is +x, the same sense as in FruitSurface.
  const vec3 out(std::sin(angle), std::cos(angle), 0.0f);
  const float along = AlongAt(b.kind(), part.offset, angle);
  const vec3 base = FruitSurface(b.kind(), along, angle);
  switch (part.kind) {
    case PartKind::Stem:
      Stem(b, base, out, part);
      break;
    case PartKind::Leaf:
      Leaf(b, angle, out, part);
      break;
    case PartKind::Calyx:
      Calyx(b, base, part);
      break;
  }
}

}  // namespace Tarnwick::Scenes
