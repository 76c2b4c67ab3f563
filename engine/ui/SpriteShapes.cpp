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

void effects(std::vector<SpriteRecipe>& r) {
  r.push_back({"rays", 256, 256, vec4(0.0f), 1.0f, [](SpritePicture& p) {
                 p.covered(
                     [](vec2 q) {
                       const vec2 d = q - vec2(128.0f);
                       const float radius = glm::length(d);
                       const float sector = 2.0f * kPi / 12.0f;
                       const float a = std::atan2(d.y, d.x) + 2.0f * kPi;
                       const float off = std::fabs(std::fmod(a, sector) - sector * 0.5f);
                       const float edge = std::clamp(0.5f - (off - 0.13f) * radius, 0.0f, 1.0f);
                       return edge * std::clamp(1.0f - radius / 126.0f, 0.0f, 1.0f);
                     },
                     kWhite);
               }});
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
