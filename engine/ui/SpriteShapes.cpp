#include "engine/ui/SpriteShapes.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace eng::ui {

using glm::vec2;
using glm::vec4;
using namespace sdf;

namespace {

const vec4 kWhite(1.0f);

void panels(std::vector<SpriteRecipe>& r) {
  const vec2 mid(64.0f);
  r.push_back(
      {"white", 8, 8, vec4(0.0f), 1.0f, [](SpritePicture& p) { p.covered([](vec2) { return 1.0f; }, kWhite); }});
  r.push_back({"rounded", 64, 64, vec4(26.0f), 2.0f, [](SpritePicture& p) {
                 p.shape([](vec2 q) { return roundBox(q, vec2(32), vec2(31.5f), 24.0f); }, kWhite);
               }});
  r.push_back({"shadow", 96, 96, vec4(44.0f), 2.0f, [](SpritePicture& p) {
                 p.covered(
                     [](vec2 q) {
                       const float d = roundBox(q, vec2(48), vec2(28.0f), 16.0f);
                       const float t = std::clamp((d + 8.0f) / 28.0f, 0.0f, 1.0f);
                       return 1.0f - t * t * (3.0f - 2.0f * t);
                     },
                     kWhite);
               }});
  r.push_back(pillRecipe(
      "pill", [mid](SpritePicture& p) { p.shape([mid](vec2 q) { return circle(q, mid, 63.5f); }, kWhite); }));
}

void rounds(std::vector<SpriteRecipe>& r) {
  const vec2 mid(64.0f);
  r.push_back({"circle", 128, 128, vec4(0.0f), 1.0f,
               [mid](SpritePicture& p) { p.shape([mid](vec2 q) { return circle(q, mid, 62.0f); }, kWhite); }});
  r.push_back({"ring", 128, 128, vec4(0.0f), 1.0f,
               [mid](SpritePicture& p) { p.shape([mid](vec2 q) { return ring(q, mid, 55.0f, 7.0f); }, kWhite); }});
  r.push_back({"glow", 128, 128, vec4(0.0f), 1.0f, [mid](SpritePicture& p) {
                 p.covered(
                     [mid](vec2 q) {
                       const float t = std::clamp(1.0f - glm::length(q - mid) / 63.0f, 0.0f, 1.0f);
                       return t * std::sqrt(t);
                     },
                     kWhite);
               }});
}

void glyphs(std::vector<SpriteRecipe>& r) {
  r.push_back({"cross", 128, 128, vec4(0.0f), 1.0f, [](SpritePicture& p) {
                 p.shape(
                     [](vec2 q) {
                       return std::min(capsule(q, {30, 30}, {98, 98}, 12.0f), capsule(q, {30, 98}, {98, 30}, 12.0f));
                     },
                     kWhite);
               }});
  r.push_back({"check", 128, 128, vec4(0.0f), 1.0f, [](SpritePicture& p) {
                 p.shape(
                     [](vec2 q) {
                       return std::min(capsule(q, {26, 66}, {52, 38}, 11.0f), capsule(q, {52, 38}, {102, 92}, 11.0f));
                     },
                     kWhite);
               }});
  r.push_back({"star", 128, 128, vec4(0.0f), 1.0f, [](SpritePicture& p) {
                 const auto pts = starPoints({64, 60}, 57.0f, 23.0f, 5);
                 p.shape([pts](vec2 q) { return polygon(q, pts) - 3.0f; }, kWhite);
               }});
  r.push_back({"play", 128, 128, vec4(0.0f), 1.0f, [](SpritePicture& p) {
                 const std::vector<vec2> tri{{42, 30}, {104, 64}, {42, 98}};
                 p.shape([tri](vec2 q) { return polygon(q, tri) - 6.0f; }, kWhite);
               }});
}

// Twelve rays from the middle of a 256 px square, each 0.13 radians either side of its line, fading
// out to nothing at a radius of 126 px.
constexpr int kRays = 12;
constexpr float kRayHalfAngle = 0.13f;
constexpr float kRaysFadeRadius = 126.0f;
const vec2 kRaysMiddle(128.0f);

// The rays with the clear wedges between them left out, as triangles. Each ray's sides run a few
// pixels outside its soft edge (kRayMargin: the edge's half pixel, a texture filter's reach and room to
// spare), until they meet the next ray's near the middle; the middle is one twelve-sided fan, each ray
// a five-sided fan out to the square's inscribed circle. Neighbouring pieces share their corners.
std::vector<vec2> raysCover() {
  constexpr float kRayMargin = 3.0f;
  constexpr float kReach = 128.0f;
  const float sector = 2.0f * kPi / kRays;
  const auto direction = [](float angle) { return vec2(std::cos(angle), std::sin(angle)); };
  // Where ray k's far side meets ray k + 1's near side: on the line between them, at the distance where
  // a side kRayMargin off its ray's edge line reaches it.
  std::vector<vec2> meet;
  const float between = sector * 0.5f;
  const float out = kRayMargin / (std::sin(between) - std::cos(between) * std::tan(kRayHalfAngle));
  for (int k = 0; k < kRays; ++k) meet.push_back(kRaysMiddle + direction(sector * static_cast<float>(k + 1)) * out);
  // A side's point at distance kReach from the middle: along the ray by t, off it by t tan + margin.
  const auto sideAt = [&](float axis, float side) {
    const float off = std::tan(kRayHalfAngle);
    const float b = kRayMargin * off;  // solve (t^2 + (t off + m)^2 = reach^2) for t
    const float a = 1.0f + off * off;
    const float t = (-b + std::sqrt(b * b - a * (kRayMargin * kRayMargin - kReach * kReach))) / a;
    const vec2 u = direction(axis), n = direction(axis + kPi * 0.5f) * side;
    return kRaysMiddle + u * t + n * (t * off + kRayMargin);
  };
  std::vector<vec2> triangles;
  for (int k = 0; k < kRays; ++k) {
    const vec2 inner0 = meet[static_cast<std::size_t>((k + kRays - 1) % kRays)],
               inner1 = meet[static_cast<std::size_t>(k)];
    triangles.insert(triangles.end(), {kRaysMiddle, inner0, inner1});
    const float axis = sector * (static_cast<float>(k) + 0.5f);
    const vec2 near = sideAt(axis, -1.0f), tip = kRaysMiddle + direction(axis) * kReach, far = sideAt(axis, 1.0f);
    triangles.insert(triangles.end(), {inner0, near, tip, inner0, tip, far, inner0, far, inner1});
  }
  return triangles;
}

void effects(std::vector<SpriteRecipe>& r) {
  r.push_back({"rays", 256, 256, vec4(0.0f), 1.0f,
               [](SpritePicture& p) {
                 p.covered(
                     [](vec2 q) {
                       const vec2 d = q - kRaysMiddle;
                       const float radius = glm::length(d);
                       const float sector = 2.0f * kPi / kRays;
                       const float a = std::atan2(d.y, d.x) + 2.0f * kPi;
                       const float off = std::fabs(std::fmod(a, sector) - sector * 0.5f);
                       const float edge = std::clamp(0.5f - (off - kRayHalfAngle) * radius, 0.0f, 1.0f);
                       return edge * std::clamp(1.0f - radius / kRaysFadeRadius, 0.0f, 1.0f);
                     },
                     kWhite);
               },
               raysCover()});
  r.push_back({"fade_down", 16, 128, vec4(0.0f), 1.0f,
               [](SpritePicture& p) { p.covered([](vec2 q) { return q.y / 128.0f; }, kWhite); }});
}

}  // namespace

std::vector<SpriteRecipe> generalShapes() {
  std::vector<SpriteRecipe> r;
  panels(r);
  rounds(r);
  glyphs(r);
  effects(r);
  return r;
}

}  // namespace eng::ui
