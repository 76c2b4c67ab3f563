// The body of a fruit: a surface turned round the spit from the look's profile, with its stem well, curve
// and seam, coloured by its skin layers, with a belt of flesh where the peel band lies.
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

#include "game/scene/FruitMeshes.h"
#include "game/scene/FruitParts.h"

namespace Tarnwick::Scenes {

namespace {

using glm::vec3;
using glm::vec4;

constexpr int kAround = 36;
constexpr int kAlong = 18;
constexpr float kPi = std::numbers::pi_v<float>;

float Hash(int a, int b) {
  unsigned h = static_cast<unsigned>(a) * 73856093u ^ static_cast<unsigned>(b) * 19349663u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>(h & 0xffffu) / 65535.0f;
}

vec4 SkinAt(const FruitKind& kind, float along, float angle, vec3 normal, int row, int column) {
  vec4 c = kind.peelColor;
  for (const SkinLayer& layer : kind.look.skin) {
    float w = 0.0f;
    switch (layer.pattern) {
      case SkinPattern::Blush:
        w = glm::smoothstep(-0.2f, 0.8f, glm::dot(normal, glm::normalize(vec3(0.7f, 0.6f, -0.4f))));
        break;
      case SkinPattern::Speckles:
        w = Hash(row * 7 + static_cast<int>(layer.count), column) < 0.25f + 0.01f * layer.count ? 1.0f : 0.0f;
        break;
      case SkinPattern::Stripes:
        w = glm::smoothstep(0.3f, 1.0f, std::sin(angle * layer.count + 3.0f * std::sin(along * 2.3f + angle)));
        break;
      case SkinPattern::Gradient:
        w = glm::smoothstep(1.0f, -1.0f, along);
        break;
    }
    c = glm::mix(c, layer.colour, w * layer.amount);
  }
  return c;
}

vec4 FleshAt(const FruitKind& kind, float angle) {
  if (kind.look.flesh == FleshPattern::Plain) return kind.insideColor;
  // Pale pith where one segment meets the next.
  const float line = std::cos(angle * static_cast<float>(kind.look.fleshCount));
  return glm::mix(kind.insideColor, glm::mix(kind.insideColor, vec4(1.0f), 0.7f), glm::smoothstep(0.55f, 0.95f, line));
}

// A row of the body: where along the spit, and whether it is skin or the flesh under the band.
struct Row {
  float along;
  bool flesh;
};

std::vector<Row> Rows(const FruitKind& kind) {
  const float band = std::min(0.9f, static_cast<float>(kind.rings) * kind.ringSpacing / kind.length * 1.05f);
  std::vector<Row> rows;
  for (int k = 0; k <= kAlong; ++k) {
    const float a = -1.0f + 2.0f * static_cast<float>(k) / kAlong;
    if (std::abs(a) > band) rows.push_back({a, false});
  }
  // The band's edges twice over, so skin and flesh meet at a sharp line.
  for (float a : {-band, band}) rows.push_back({a, a > 0.0f}), rows.push_back({a, a < 0.0f});
  for (float a : {-band * 0.5f, 0.0f, band * 0.5f}) rows.push_back({a, true});
  std::stable_sort(rows.begin(), rows.end(), [](const Row& x, const Row& y) { return x.along < y.along; });
  return rows;
}

}  // namespace

vec3 FruitSurface(const FruitKind& kind, float along, float angle) {
  const FruitLook& look = kind.look;
  const float under = kind.radius - kind.thickness, half = kind.length * 0.5f;
  const float p = ProfileAt(look, along);
  const float r = under * p * SectionAt(look, angle);
  const float sink = look.dip * (1.0f - std::min(p, 1.0f)) * (1.0f - std::min(p, 1.0f));
  const float z = (along - std::copysign(sink, along)) * half;
  return {r * std::sin(angle), r * std::cos(angle) + look.bend * under * along * along, z};
}

vec3 FruitNormal(const FruitKind& kind, float along, float angle) {
  constexpr float e = 1e-3f;
  const vec3 p = FruitSurface(kind, along, angle);
  const vec3 da =
      FruitSurface(kind, std::min(along + e, 1.0f), angle) - FruitSurface(kind, std::max(along - e, -1.0f), angle);
  const vec3 dt = FruitSurface(kind, along, angle + e) - FruitSurface(kind, along, angle - e);
  vec3 n = glm::cross(dt, da);
  if (glm::length(n) < 1e-9f) return {0.0f, 0.0f, along < 0.0f ? -1.0f : 1.0f};
  n = glm::normalize(n);
  // Outward: away from the spit, or along it at the ends.
  const vec3 out(p.x, p.y - kind.look.bend * (kind.radius - kind.thickness) * along * along, along * 0.3f);
  return glm::dot(n, out) < 0.0f ? -n : n;
}

eng::Mesh FruitBodyMesh(const FruitKind& kind) {
  MeshBuilder b(kind);
  const std::vector<Row> rows = Rows(kind);
  for (std::size_t i = 0; i < rows.size(); ++i)
    for (int j = 0; j <= kAround; ++j) {
      const float angle = 2.0f * kPi * static_cast<float>(j) / kAround;
      const vec3 n = FruitNormal(kind, rows[i].along, angle);
      const vec4 c = rows[i].flesh ? FleshAt(kind, angle)
                                   : SkinAt(kind, rows[i].along, angle, n, static_cast<int>(i), j % kAround);
      b.vertex(FruitSurface(kind, rows[i].along, angle), n, c);
    }
  const auto width = static_cast<std::uint32_t>(kAround + 1);
  for (std::uint32_t i = 0; i + 1 < rows.size(); ++i)
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(kAround); ++j) {
      const std::uint32_t a = i * width + j, c = a + width;
      b.quad(a, a + 1, c + 1, c);
    }
  for (const FruitPart& part : kind.look.parts) AddFruitPart(b, part);
  return b.build(kind.name + "Body");
}

}  // namespace Tarnwick::Scenes
