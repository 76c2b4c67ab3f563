#include "engine/ui/RectTransform.h"

#include <cmath>
#include <cstring>
#include <glm/gtx/matrix_transform_2d.hpp>

#include "engine/core/SceneObject.h"

namespace eng::ui {

RectTransform& RectTransform::setAnchoredPosition(glm::vec2 position) {
  const glm::vec2 size = sizeDelta();
  offsetMin_ = position - size * pivot_;
  offsetMax_ = position + size * (glm::vec2(1.0f) - pivot_);
  return *this;
}

RectTransform& RectTransform::setSizeDelta(glm::vec2 size) {
  const glm::vec2 position = anchoredPosition();
  offsetMin_ = position - size * pivot_;
  offsetMax_ = position + size * (glm::vec2(1.0f) - pivot_);
  return *this;
}

RectTransform& RectTransform::place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
  anchorMin_ = anchorMax_ = pivot_ = anchor;
  offsetMin_ = position - size * anchor;
  offsetMax_ = position + size * (glm::vec2(1.0f) - anchor);
  return *this;
}

RectTransform& RectTransform::stretch(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 offsetMin,
                                      glm::vec2 offsetMax) {
  anchorMin_ = anchorMin;
  anchorMax_ = anchorMax;
  offsetMin_ = offsetMin;
  offsetMax_ = offsetMax;
  return *this;
}

Rect RectTransform::computeRect(const Rect& parent, float scale) const {
  Rect r{parent.at(anchorMin_) + offsetMin_ * scale, parent.at(anchorMax_) + offsetMax_ * scale};
  // Offsets that cross over leave an empty element at the crossing, never a negative one.
  if (r.max.x < r.min.x) r.min.x = r.max.x = (r.min.x + r.max.x) * 0.5f;
  if (r.max.y < r.min.y) r.min.y = r.max.y = (r.min.y + r.max.y) * 0.5f;
  return r;
}

float RectTransform::turnOf(const glm::quat& rotation) const {
  // Bit for bit, so a signed zero or a NaN is worked out afresh as before.
  if (turnKnown_ && std::memcmp(&rotation, &turnRotation_, sizeof(glm::quat)) == 0) return turn_;
  turn_ = glm::radians(object().transform().localEulerAngles().z);
  turnRotation_ = rotation;
  turnKnown_ = true;
  return turn_;
}

glm::mat3 RectTransform::localMatrix(const Rect& rect, float scale) const {
  const Transform& t = object().transform();
  const glm::vec2 pivotAt = rect.at(pivot_);
  const glm::vec2 shift = glm::vec2(t.localPosition()) * scale;
  const glm::vec2 grow = glm::vec2(t.localScale());
  const float turn = turnOf(t.localRotation());
  // Most elements are not moved at all; for any finite rectangle the steps below would then give the
  // identity, bit for bit.
  if (shift == glm::vec2(0.0f) && grow == glm::vec2(1.0f) && turn == 0.0f) return glm::mat3(1.0f);
  glm::mat3 m(1.0f);
  m = glm::translate(m, pivotAt + shift);
  if (turn != 0.0f) m = glm::rotate(m, turn);
  m = glm::scale(m, grow);
  m = glm::translate(m, -pivotAt);
  return m;
}

glm::mat3 RectTransform::visualMatrix(const Rect& rect) const {
  if (visualScale_ == 1.0f) return glm::mat3(1.0f);
  glm::mat3 m(1.0f);
  m = glm::translate(m, rect.center());
  m = glm::scale(m, glm::vec2(visualScale_));
  return glm::translate(m, -rect.center());
}

void RectTransform::setLayout(const Rect& rect, const glm::mat3& toScreen, const glm::mat3& drawToScreen, int drawOrder,
                              float alpha, float scale) {
  laidOut_ = true;
  rect_ = rect;
  toScreen_ = toScreen;
  drawToScreen_ = drawToScreen;
  drawOrder_ = drawOrder;
  alpha_ = alpha;
  scale_ = scale;
}

bool RectTransform::containsScreenPoint(glm::vec2 screenPoint) const {
  if (!laidOut_) return false;
  // A collapsed element (scaled to nothing) cannot be hit, and has no inverse.
  const float det = glm::determinant(toScreen_);
  if (!(std::fabs(det) > 1e-12f)) return false;
  const glm::vec3 local = glm::inverse(toScreen_) * glm::vec3(screenPoint, 1.0f);
  return rect_.contains(glm::vec2(local));
}

}  // namespace eng::ui
