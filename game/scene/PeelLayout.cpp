#include "game/scene/PeelLayout.h"

#include <cmath>
#include <numbers>

namespace Tarnwick::Scenes {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
}

float PeelRadiusAt(const FruitKind& kind, float angle) {
  // The band keeps the gap it has over a round body, so it moves out and in with the section.
  return kind.radius + (kind.radius - kind.thickness) * (SectionAt(kind.look, angle) - 1.0f);
}

PeelPlace PeelPieceAt(const FruitKind& kind, int ring, int index) {
  PeelPlace p;
  const float rings = static_cast<float>(kind.rings), count = static_cast<float>(kind.piecesPerRing);
  p.z = (static_cast<float>(ring) - (rings - 1.0f) * 0.5f) * kind.ringSpacing;
  // Alternate rings are offset by half a piece so the band reads as woven.
  const float offset = ring % 2 == 0 ? 0.0f : 180.0f / count;
  p.angle = offset + 360.0f * static_cast<float>(index) / count;
  const float a = p.angle * kPi / 180.0f;
  constexpr float e = 1e-3f;
  p.radius = PeelRadiusAt(kind, a);
  const float slope = (PeelRadiusAt(kind, a + e) - PeelRadiusAt(kind, a - e)) / (2.0f * e);
  // Laid along the surface where the outline moves out or in round the spit; square to it on a round fruit.
  p.tilt = std::atan2(slope, p.radius) * 180.0f / kPi;
  p.width = std::sqrt(p.radius * p.radius + slope * slope) / kind.radius;
  return p;
}

}  // namespace Tarnwick::Scenes
