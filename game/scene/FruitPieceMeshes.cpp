// A fruit's loose pieces: a peel piece (skin out, pale underside) and the inner piece its flesh falls
// into, a citrus wedge, a round slice or a chunk, as the kind's look says.
#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

#include "game/scene/FruitMeshes.h"
#include "game/scene/FruitParts.h"

namespace Tarnwick::Scenes {

namespace {

using glm::vec3;
using glm::vec4;
constexpr float kPi = std::numbers::pi_v<float>;

vec4 Pith(const FruitKind& kind) { return glm::mix(kind.insideColor, vec4(1.0f), 0.45f); }

// Pieces are drawn at the size they were made: the builder's unit space is the fruit's metres here.
FruitKind Unscaled(const FruitKind& kind) {
  FruitKind k = kind;
  k.radius = 0.5f, k.thickness = 0.0f, k.length = 1.0f;
  return k;
}

// A segment of a round fruit, pole to pole: its round back in `back`, its two flat sides in the flesh.
eng::Mesh Wedge(const FruitKind& kind, const FruitKind& unit) {
  MeshBuilder b(unit);
  constexpr int kLat = 10, kLon = 4;
  constexpr float kHalf = 0.55f, kRadius = 0.62f, kDrop = 0.35f;
  auto at = [](float lat, float lon) {
    return vec3(std::cos(lat) * std::sin(lon), std::cos(lat) * std::cos(lon), std::sin(lat));
  };
  std::vector<std::uint32_t> grid;
  for (int i = 0; i <= kLat; ++i)
    for (int j = 0; j <= kLon; ++j) {
      const float lat = -kPi / 2 + kPi * static_cast<float>(i) / kLat;
      const float lon = -kHalf + 2.0f * kHalf * static_cast<float>(j) / kLon;
      const vec3 n = at(lat, lon);
      grid.push_back(b.vertex(n * kRadius - vec3(0.0f, kDrop, 0.0f), n, kind.look.fleshSecond));
    }
  for (int i = 0; i < kLat; ++i)
    for (int j = 0; j < kLon; ++j) {
      const auto a = static_cast<std::uint32_t>(i * (kLon + 1) + j);
      b.quad(grid[a], grid[a + 1], grid[a + kLon + 2], grid[a + kLon + 1]);
    }
  for (float side : {-1.0f, 1.0f}) {
    const vec3 n = glm::normalize(vec3(std::cos(kHalf) * side, -std::sin(kHalf), 0.0f));
    std::vector<std::uint32_t> edge;
    for (int i = 0; i <= kLat; ++i) {
      const float lat = -kPi / 2 + kPi * static_cast<float>(i) / kLat;
      const vec3 rim = at(lat, kHalf * side) * kRadius - vec3(0.0f, kDrop, 0.0f);
      edge.push_back(b.vertex(rim, n, kind.insideColor));
      edge.push_back(b.vertex(vec3(0.0f, -kDrop, rim.z), n, Pith(kind)));
    }
    for (int i = 0; i < kLat; ++i) {
      const auto k = static_cast<std::uint32_t>(2 * i);
      b.quad(edge[k], edge[k + 2], edge[k + 3], edge[k + 1]);
    }
  }
  return b.build(kind.name + "Wedge");
}

// A round slice across the fruit: skin at the rim, the flesh, a ring of seeds and a pale core.
eng::Mesh Slice(const FruitKind& kind, const FruitKind& unit) {
  MeshBuilder b(unit);
  constexpr int kAround = 20;
  constexpr float kThick = 0.12f;
  const float radii[] = {0.0f, 0.1f, 0.14f, 0.2f, 0.26f, 0.46f, 0.5f, 0.55f};
  auto colour = [&](int ring, int j) {
    if (ring <= 1) return kind.look.fleshSecond;
    if (ring >= 6) return kind.peelColor;
    if (ring == 3 && kind.look.seeds.a > 0.0f && j % 2 == 0) return kind.look.seeds;
    return ring == 2 ? glm::mix(kind.insideColor, kind.look.fleshSecond, 0.5f) : kind.insideColor;
  };
  for (float side : {-1.0f, 1.0f}) {
    std::vector<std::uint32_t> rows;
    for (int r = 0; r < 8; ++r)
      for (int j = 0; j <= kAround; ++j) {
        const float a = 2.0f * kPi * static_cast<float>(j) / kAround;
        rows.push_back(b.vertex(vec3(radii[r] * std::sin(a), radii[r] * std::cos(a), side * kThick),
                                vec3(0.0f, 0.0f, side), colour(r, j % kAround)));
      }
    for (int r = 0; r < 7; ++r)
      for (int j = 0; j < kAround; ++j) {
        const auto a = static_cast<std::uint32_t>(r * (kAround + 1) + j);
        b.quad(rows[a], rows[a + 1], rows[a + kAround + 2], rows[a + kAround + 1]);
      }
  }
  std::vector<std::uint32_t> rim;
  for (int j = 0; j <= kAround; ++j) {
    const float a = 2.0f * kPi * static_cast<float>(j) / kAround;
    const vec3 n(std::sin(a), std::cos(a), 0.0f);
    rim.push_back(b.vertex(n * 0.55f + vec3(0.0f, 0.0f, -kThick), n, kind.peelColor));
    rim.push_back(b.vertex(n * 0.55f + vec3(0.0f, 0.0f, kThick), n, kind.peelColor));
  }
  for (int j = 0; j < kAround; ++j) {
    const auto k = static_cast<std::uint32_t>(2 * j);
    b.quad(rim[k], rim[k + 2], rim[k + 3], rim[k + 1]);
  }
  return b.build(kind.name + "Slice");
}

// A cube of flesh with the skin on its outer face.
eng::Mesh Chunk(const FruitKind& kind) {
  eng::Mesh box = eng::Mesh::box(vec3(0.62f));
  std::vector<vec4> colours;
  for (const vec3& n : box.normals()) colours.push_back(n.y > 0.5f ? kind.peelColor : kind.insideColor);
  return eng::Mesh(kind.name + "Chunk", box.positions(), box.normals(), box.indices(), std::move(colours));
}

}  // namespace

eng::Mesh PeelPieceMesh(const FruitKind& kind, vec3 size) {
  eng::Mesh box = eng::Mesh::box(size);
  std::vector<vec4> colours;
  // The cut ends along the spit show as much as the outside from where the player looks: skin too.
  for (const vec3& n : box.normals())
    colours.push_back(n.y > 0.5f             ? kind.peelColor
                      : std::abs(n.z) > 0.5f ? kind.peelColor * vec4(0.88f, 0.88f, 0.88f, 1.0f)
                                             : Pith(kind));
  return eng::Mesh(kind.name + "Peel", box.positions(), box.normals(), box.indices(), std::move(colours));
}

eng::Mesh FruitInsideMesh(const FruitKind& kind) {
  const FruitKind unit = Unscaled(kind);
  switch (kind.look.inside) {
    case InsideShape::Slice:
      return Slice(kind, unit);
    case InsideShape::Chunk:
      return Chunk(kind);
    case InsideShape::Wedge:
      break;
  }
  return Wedge(kind, unit);
}

}  // namespace Tarnwick::Scenes
