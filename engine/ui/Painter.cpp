#include "engine/ui/Painter.h"

#include <glm/common.hpp>

namespace eng::ui {

DrawBatch& Painter::batchFor(const Texture* texture) {
  if (out_.batches.empty() || out_.batches.back().texture != texture) out_.batches.push_back(DrawBatch{texture, {}});
  return out_.batches.back();
}

UiVertex Painter::vertex(glm::vec2 position, glm::vec2 uv, glm::vec4 color) const {
  const glm::vec3 p = toScreen_ * glm::vec3(position, 1.0f);
  color.w *= alpha_;
  return UiVertex{glm::vec2(p), uv, color};
}

void Painter::triangle(const Texture* texture, glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 uvA, glm::vec2 uvB,
                       glm::vec2 uvC, glm::vec4 color) {
  if (color.w * alpha_ <= 0.0f) return;
  auto& v = batchFor(texture).vertices;
  v.push_back(vertex(a, uvA, color));
  v.push_back(vertex(b, uvB, color));
  v.push_back(vertex(c, uvC, color));
}

void Painter::quad(const Texture* texture, const glm::vec2 (&p)[4], const glm::vec2 (&uv)[4], glm::vec4 color) {
  if (color.w * alpha_ <= 0.0f) return;
  auto& v = batchFor(texture).vertices;
  const UiVertex c0 = vertex(p[0], uv[0], color), c1 = vertex(p[1], uv[1], color);
  const UiVertex c2 = vertex(p[2], uv[2], color), c3 = vertex(p[3], uv[3], color);
  v.insert(v.end(), {c0, c1, c2, c0, c2, c3});
}

void Painter::quad(const Texture* texture, const glm::vec2 (&p)[4], const glm::vec2 (&uv)[4],
                   const glm::vec4 (&colors)[4]) {
  auto& v = batchFor(texture).vertices;
  const UiVertex c0 = vertex(p[0], uv[0], colors[0]), c1 = vertex(p[1], uv[1], colors[1]);
  const UiVertex c2 = vertex(p[2], uv[2], colors[2]), c3 = vertex(p[3], uv[3], colors[3]);
  v.insert(v.end(), {c0, c1, c2, c0, c2, c3});
}

void Painter::paintedOpaque(const Rect& position) {
  const glm::mat3& m = toScreen_;
  const bool upright = m[0][1] == 0.0f && m[1][0] == 0.0f && m[0][2] == 0.0f && m[1][2] == 0.0f && m[2][2] == 1.0f;
  if (alpha_ < 1.0f || !upright || position.width() <= 0.0f || position.height() <= 0.0f) return;
  const glm::vec3 a = m * glm::vec3(position.min, 1.0f), b = m * glm::vec3(position.max, 1.0f);
  out_.opaque.push_back(Rect{glm::min(glm::vec2(a), glm::vec2(b)), glm::max(glm::vec2(a), glm::vec2(b))});
}

void Painter::quad(const Texture* texture, const Rect& position, const Rect& uv, glm::vec4 color) {
  if (position.width() <= 0.0f || position.height() <= 0.0f) return;
  const glm::vec2 p[4] = {
      position.min, {position.max.x, position.min.y}, position.max, {position.min.x, position.max.y}};
  const glm::vec2 t[4] = {uv.min, {uv.max.x, uv.min.y}, uv.max, {uv.min.x, uv.max.y}};
  quad(texture, p, t, color);
}

}  // namespace eng::ui
