#include "game/scene/SkinKnife.h"

#include <algorithm>
#include <cmath>

namespace Tarnwick::Scenes {

namespace {

using glm::vec2;
using glm::vec3;

// The blade's outlines in its unit square: the handle at +x, the tip at -x, the cutting side at -y.
// A cook's knife: a straight spine that drops to the tip, and an edge whose belly sweeps up to meet it.
constexpr float kTipY = -0.25f, kBellyX = -0.2f, kSpineX = -0.28f;
constexpr int kCurveSteps = 6;

vec2 Belly(float v) {  // v from 0 at the tip to 1 where the edge runs straight
  return {-0.5f + (kBellyX + 0.5f) * v, kTipY - (0.5f + kTipY) * (1.0f - (1.0f - v) * (1.0f - v))};
}

std::vector<vec2> Straight() {
  std::vector<vec2> out{{0.5f, -0.5f}, {0.5f, 0.5f}, {kSpineX, 0.5f}};
  for (int i = 1; i <= kCurveSteps; ++i) {
    const float u = static_cast<float>(i) / kCurveSteps;
    out.push_back({kSpineX - (0.5f + kSpineX) * u, 0.5f - (0.5f - kTipY) * u * u});
  }
  for (int i = 1; i <= kCurveSteps; ++i) out.push_back(Belly(static_cast<float>(i) / kCurveSteps));
  return out;
}

// The cook's knife's ground edge, in the blade's square: a bright strip along the cutting side that
// narrows to nothing at the tip.
std::vector<vec2> StraightEdge() {
  std::vector<vec2> lower;
  for (int i = 0; i <= kCurveSteps; ++i) lower.push_back(Belly(static_cast<float>(i) / kCurveSteps));
  lower.push_back({0.5f, -0.5f});
  std::vector<vec2> out(lower);
  for (auto it = lower.rbegin(); it + 1 != lower.rend(); ++it) {
    const float rise = 0.2f * std::clamp((it->x + 0.5f) / 0.3f, 0.0f, 1.0f);
    out.push_back({it->x, it->y + rise});
  }
  return out;
}

std::vector<vec2> Tapered() { return {{0.5f, -0.5f}, {0.5f, 0.5f}, {-0.1f, 0.25f}, {-0.5f, -0.35f}}; }
std::vector<vec2> Cleaver() { return {{0.5f, -0.5f}, {0.5f, 0.5f}, {-0.42f, 0.5f}, {-0.5f, 0.38f}, {-0.5f, -0.5f}}; }

// Bowed toward the tip: the spine falls and the edge rises until they meet.
std::vector<vec2> Curved() {
  std::vector<vec2> top, bottom;
  constexpr int kSteps = 10;
  for (int i = 0; i <= kSteps; ++i) {
    const float u = static_cast<float>(i) / kSteps;  // 0 at the handle, 1 at the tip
    const float x = 0.5f - u;
    top.push_back({x, 0.5f - 0.7f * u * u});
    bottom.push_back({x, -0.5f + 0.3f * u * u});
  }
  std::vector<vec2> out{bottom.front()};
  out.insert(out.end(), top.begin(), top.end());
  for (auto it = bottom.rbegin() + 1; it + 1 != bottom.rend(); ++it) out.push_back(*it);
  return out;
}

// Teeth along the cutting side, from the tip back to the handle.
std::vector<vec2> Serrated() {
  std::vector<vec2> out{{0.5f, -0.5f}, {0.5f, 0.5f}, {-0.3f, 0.5f}, {-0.5f, -0.3f}};
  constexpr int kTeeth = 7;
  for (int i = 0; i < kTeeth; ++i) {
    const float x0 = -0.5f + static_cast<float>(i) / kTeeth;
    out.push_back({x0 + 0.5f / kTeeth, -0.5f});
    out.push_back({x0 + 1.0f / kTeeth, i + 1 < kTeeth ? -0.3f : -0.5f});
  }
  out.pop_back();
  return out;
}

// A wavy spine running out into a tip, like a flame or a feather.
std::vector<vec2> Flame() {
  std::vector<vec2> out{{0.5f, -0.5f}};
  constexpr int kSteps = 16;
  for (int i = 0; i <= kSteps; ++i) {
    const float u = static_cast<float>(i) / kSteps;
    const float wave = 0.14f * std::sin(u * 3.0f * 3.14159265f);
    out.push_back({0.5f - u, (0.5f - 0.75f * u) * (1.0f - u) + u * -0.25f + wave * (1.0f - u)});
  }
  return out;
}

std::vector<vec2> BladeOutline(BladeShape shape) {
  switch (shape) {
    case BladeShape::Tapered:
      return Tapered();
    case BladeShape::Cleaver:
      return Cleaver();
    case BladeShape::Curved:
      return Curved();
    case BladeShape::Serrated:
      return Serrated();
    case BladeShape::Flame:
      return Flame();
    case BladeShape::Straight:
      break;
  }
  return Straight();
}

KnifePiece Solid(PieceForm form, vec3 position, vec3 scale, vec3 rotation, glm::vec4 colour, KnifeMaterial m) {
  KnifePiece p;
  p.form = form, p.position = position, p.scale = scale, p.rotation = rotation, p.colour = colour, p.material = m;
  return p;
}

// A grip shaped for the hand (a swell in the palm, a rounded butt) behind a metal collar; a wooden one
// is held to the tang by two rivets.
void Grip(const HandleLook& look, const PropLook& h, std::vector<KnifePiece>& out) {
  KnifePiece grip = Solid(PieceForm::Outline, h.position, h.scale, h.rotation, look.colour, look.material);
  grip.outline = {{-0.5f, -0.36f}, {-0.2f, -0.42f}, {0.15f, -0.5f}, {0.38f, -0.46f}, {0.48f, -0.3f}, {0.5f, 0.0f},
                  {0.48f, 0.3f},   {0.38f, 0.44f},  {0.1f, 0.46f},  {-0.2f, 0.42f},  {-0.5f, 0.36f}};
  out.push_back(std::move(grip));
  const glm::vec4 steel(0.82f, 0.84f, 0.88f, 1.0f);
  out.push_back(Solid(PieceForm::Box, h.position - vec3(h.scale.x * 0.5f, 0.0f, 0.0f),
                      vec3(h.scale.x * 0.09f, h.scale.y * 0.95f, h.scale.z * 1.1f), h.rotation, steel,
                      KnifeMaterial::Steel));
  if (look.material != KnifeMaterial::Wood) return;
  for (float at : {-0.15f, 0.22f})
    out.push_back(Solid(PieceForm::Cylinder, h.position + vec3(at * h.scale.x, 0.0f, 0.0f),
                        vec3(h.scale.y * 0.28f, h.scale.z * 1.15f, h.scale.y * 0.28f), vec3(90.0f, 0.0f, 0.0f), steel,
                        KnifeMaterial::Steel));
}

// A turned grip lies along the knife: an upright unit cylinder or cone turned a quarter onto its side.
void Handle(const HandleLook& look, const PropLook& h, std::vector<KnifePiece>& out) {
  const vec3 lying(0.0f, 0.0f, 90.0f);
  const vec3 along(h.scale.y, h.scale.x, h.scale.z);
  switch (look.shape) {
    case HandleShape::Bar:
      Grip(look, h, out);
      break;
    case HandleShape::Round:
      out.push_back(Solid(PieceForm::Cylinder, h.position, along, lying, look.colour, look.material));
      break;
    case HandleShape::Ringed: {
      out.push_back(
          Solid(PieceForm::Cylinder, h.position, along * vec3(0.85f, 1.0f, 0.85f), lying, look.colour, look.material));
      for (float at : {-0.35f, 0.0f, 0.35f}) {
        const vec3 ring(h.scale.y * 1.05f, h.scale.x * 0.1f, h.scale.z * 1.2f);
        out.push_back(Solid(PieceForm::Cylinder, h.position + vec3(at * h.scale.x, 0.0f, 0.0f), ring, lying,
                            look.colour * glm::vec4(0.8f, 0.8f, 0.8f, 1.0f), look.material));
      }
      break;
    }
    case HandleShape::Leaves:
      for (float turn : {-115.0f, -90.0f, -65.0f})
        out.push_back(Solid(PieceForm::Cone, h.position + vec3(0.0f, (turn + 90.0f) * -0.002f, 0.0f),
                            vec3(h.scale.y * 0.9f, h.scale.x, h.scale.z), vec3(0.0f, 0.0f, turn), look.colour,
                            look.material));
      break;
    case HandleShape::Guarded: {
      out.push_back(Solid(PieceForm::Box, h.position, h.scale, h.rotation, look.colour, look.material));
      const vec3 guard(h.scale.x * 0.08f, h.scale.y * 2.2f, h.scale.z * 1.4f);
      out.push_back(Solid(PieceForm::Box, h.position - vec3(h.scale.x * 0.5f, 0.0f, 0.0f), guard, vec3(0.0f),
                          look.colour * glm::vec4(0.85f, 0.85f, 0.85f, 1.0f), look.material));
      break;
    }
  }
}

PieceForm AccentForm(AccentShape shape) {
  switch (shape) {
    case AccentShape::Box:
      return PieceForm::Box;
    case AccentShape::Cylinder:
      return PieceForm::Cylinder;
    case AccentShape::Cone:
      return PieceForm::Cone;
    case AccentShape::Sphere:
      break;
  }
  return PieceForm::Sphere;
}

}  // namespace

std::vector<KnifePiece> KnifePieces(const SkinLook& look, const KnifeSizes& sizes) {
  std::vector<KnifePiece> pieces;
  KnifePiece blade = Solid(PieceForm::Outline, sizes.blade.position, sizes.blade.scale, sizes.blade.rotation,
                           look.blade.colour, look.blade.material);
  blade.outline = BladeOutline(look.blade.shape);
  pieces.push_back(std::move(blade));
  KnifePiece edge = Solid(PieceForm::Box, sizes.edge.position, sizes.edge.scale, sizes.edge.rotation, look.edge.colour,
                          look.edge.material);
  if (look.blade.shape == BladeShape::Straight) {
    // Ground along the blade's own cutting side: the strip is drawn in the blade's square, carried into
    // the edge's own frame so the edge keeps its place and depth (a little proud of both faces).
    edge.form = PieceForm::Outline;
    const glm::vec2 bladeScale(sizes.blade.scale), edgeScale(sizes.edge.scale);
    const glm::vec2 shift = glm::vec2(sizes.blade.position) - glm::vec2(sizes.edge.position);
    for (const vec2& p : StraightEdge()) edge.outline.push_back((p * bladeScale + shift) / edgeScale);
  }
  pieces.push_back(std::move(edge));
  Handle(look.handle, sizes.handle, pieces);
  for (const KnifeAccent& a : look.accents)
    pieces.push_back(Solid(AccentForm(a.shape), a.position, a.scale, a.rotation, a.colour, a.material));
  return pieces;
}

glm::vec4 MaterialShade(KnifeMaterial material, vec3 normal, vec3 position) {
  const float up = std::clamp(normal.y * 0.5f + 0.5f, 0.0f, 1.0f);
  float shade = 1.0f;
  glm::vec3 tint(1.0f);
  switch (material) {
    case KnifeMaterial::Matte:
      break;
    case KnifeMaterial::Plastic:
      shade = 0.92f + 0.18f * up;
      break;
    case KnifeMaterial::Wood:
      shade = 0.85f + 0.12f * std::sin(position.x * 70.0f + position.y * 9.0f);
      break;
    case KnifeMaterial::Steel:
      shade = 0.72f + 0.5f * up;
      break;
    case KnifeMaterial::Gold:
      shade = 0.8f + 0.5f * up;
      tint = vec3(1.08f, 1.0f, 0.82f);
      break;
    // Facets: neighbouring faces catch the light very differently.
    case KnifeMaterial::Gem:
      shade = 0.65f + 0.7f * std::fabs(std::sin((normal.x + normal.y * 2.0f + normal.z) * 3.0f));
      break;
    case KnifeMaterial::Glow:
      shade = 1.6f;
      break;
  }
  return glm::vec4(tint * shade, 1.0f);
}

}  // namespace Tarnwick::Scenes
