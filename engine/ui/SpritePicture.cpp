#include "engine/ui/SpritePicture.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace eng::ui {

using glm::vec2;
using glm::vec4;

SpritePicture::SpritePicture(int width, int height)
    : w_(width), h_(height), px_(static_cast<std::size_t>(width * height), vec4(1, 1, 1, 0)) {}

void SpritePicture::shape(const std::function<float(vec2)>& distance, vec4 colour, float soft) {
  covered([&](vec2 p) { return std::clamp(0.5f - distance(p) / soft, 0.0f, 1.0f); }, colour);
}

void SpritePicture::covered(const std::function<float(vec2)>& opacity, vec4 colour) {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x)
      blend(px_[static_cast<std::size_t>(y * w_ + x)], colour, opacity(vec2(x + 0.5f, y + 0.5f)));
  firstLayer_ = false;
}

void SpritePicture::blend(vec4& dst, vec4 src, float coverage) const {
  const float a = std::clamp(src.w * coverage, 0.0f, 1.0f);
  if (dst.w <= 0.0f) {
    // Clear pixels take the colour of the shape beside them, so filtering never pulls in a dark fringe.
    if (a > 0.0f || firstLayer_) dst = vec4(glm::vec3(src), a);
    return;
  }
  const float outA = a + dst.w * (1.0f - a);
  const glm::vec3 rgb = (glm::vec3(src) * a + glm::vec3(dst) * dst.w * (1.0f - a)) / outA;
  dst = vec4(rgb, outA);
}

namespace sdf {

float circle(vec2 p, vec2 c, float r) { return glm::length(p - c) - r; }

float ring(vec2 p, vec2 c, float r, float halfThickness) { return std::fabs(glm::length(p - c) - r) - halfThickness; }

float roundBox(vec2 p, vec2 c, vec2 half, float r) {
  const vec2 q = glm::abs(p - c) - half + vec2(r);
  return glm::length(glm::max(q, vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float capsule(vec2 p, vec2 a, vec2 b, float r) {
  const vec2 pa = p - a, ba = b - a;
  const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - r;
}

float polygon(vec2 p, const std::vector<vec2>& v) {
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1.0f;
  for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const vec2 e = v[j] - v[i], w = p - v[i];
    const vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

vec2 rotate(vec2 p, float radians) {
  const float c = std::cos(radians), s = std::sin(radians);
  return {c * p.x - s * p.y, s * p.x + c * p.y};
}

std::vector<vec2> starPoints(vec2 c, float outer, float inner, int points) {
  std::vector<vec2> v;
  for (int i = 0; i < points * 2; ++i) {
    const float a = kPi / 2.0f + static_cast<float>(i) * kPi / static_cast<float>(points);
    const float r = i % 2 == 0 ? outer : inner;
    v.push_back(c + r * vec2(std::cos(a), std::sin(a)));
  }
  return v;
}

}  // namespace sdf

SpriteRecipe pillRecipe(std::string name, std::function<void(SpritePicture&)> paint) {
  return {std::move(name), 128, 128, vec4(64.0f), 0.5f, std::move(paint)};
}

}  // namespace eng::ui
