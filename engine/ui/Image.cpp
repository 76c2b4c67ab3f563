#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Painter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteLibrary.h"

namespace eng::ui {

namespace {

constexpr float kPi = 3.14159265358979f;

// A rectangle of the picture: where it lands and which part of the sprite (0..1 each way) it shows.
struct Piece {
  Rect at;
  Rect part;
};

// Cuts a piece to the span [lo, hi] along one axis, its texture part cut in proportion.
bool clip(Piece& p, int axis, float lo, float hi) {
  const float a = p.at.min[axis], b = p.at.max[axis];
  const float from = std::max(a, lo), to = std::min(b, hi);
  if (to <= from) return false;
  const float span = b - a;
  const float u0 = p.part.min[axis], u1 = p.part.max[axis];
  p.part.min[axis] = u0 + (u1 - u0) * (from - a) / span;
  p.part.max[axis] = u0 + (u1 - u0) * (to - a) / span;
  p.at.min[axis] = from;
  p.at.max[axis] = to;
  return true;
}

std::vector<Piece> slices(const Sprite& sprite, const Rect& r, float scale, float multiplier) {
  // The border in pixels, shrunk evenly when the rectangle is too small for it (a pill stays round).
  glm::vec4 b = sprite.border / (sprite.pixelsPerUnit * multiplier) * scale;
  const float fit = std::min(
      {1.0f, b.x + b.z > 0.0f ? r.width() / (b.x + b.z) : 1.0f, b.y + b.w > 0.0f ? r.height() / (b.y + b.w) : 1.0f});
  b *= fit;
  const float xs[4] = {r.min.x, r.min.x + b.x, r.max.x - b.z, r.max.x};
  const float ys[4] = {r.min.y, r.min.y + b.y, r.max.y - b.w, r.max.y};
  const float us[4] = {0.0f, sprite.border.x / sprite.pixelSize.x, 1.0f - sprite.border.z / sprite.pixelSize.x, 1.0f};
  const float vs[4] = {0.0f, sprite.border.y / sprite.pixelSize.y, 1.0f - sprite.border.w / sprite.pixelSize.y, 1.0f};
  std::vector<Piece> out;
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      out.push_back({Rect{{xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}}, Rect{{us[i], vs[j]}, {us[i + 1], vs[j + 1]}}});
    }
  return out;
}

Rect fitAspect(const Rect& r, glm::vec2 spriteSize) {
  if (spriteSize.x <= 0.0f || spriteSize.y <= 0.0f || r.width() <= 0.0f || r.height() <= 0.0f) return r;
  const float s = std::min(r.width() / spriteSize.x, r.height() / spriteSize.y);
  const glm::vec2 size = spriteSize * s;
  return Rect::fromPositionSize(r.center() - size * 0.5f, size);
}

// The wedge of a radial fill: a fan from the centre over the unit square, from the origin side, turning
// by amount * 360 degrees, through the corners it passes.
std::vector<glm::vec2> radialOutline(float amount, FillOrigin origin, bool clockwise) {
  float start = 90.0f;
  if (origin == FillOrigin::Right) start = 0.0f;
  if (origin == FillOrigin::Bottom) start = 270.0f;
  if (origin == FillOrigin::Left) start = 180.0f;
  const float sweep = amount * 360.0f;
  const float dir = clockwise ? -1.0f : 1.0f;
  auto onEdge = [](float degrees) {
    const float a = degrees * kPi / 180.0f;
    const glm::vec2 d(std::cos(a), std::sin(a));
    return glm::vec2(0.5f) + d * (0.5f / std::max(std::fabs(d.x), std::fabs(d.y)));
  };
  std::vector<glm::vec2> pts{onEdge(start)};
  // Corners at 45, 135, 225, 315 degrees, in the order the wedge reaches them.
  std::vector<std::pair<float, glm::vec2>> corners;
  for (float c : {45.0f, 135.0f, 225.0f, 315.0f}) {
    float along = std::fmod((c - start) * dir + 720.0f, 360.0f);
    if (along > 0.0f && along < sweep) corners.push_back({along, onEdge(c)});
  }
  std::sort(corners.begin(), corners.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& c : corners) pts.push_back(c.second);
  pts.push_back(onEdge(start + dir * sweep));
  return pts;
}

}  // namespace

void Image::setFillAmount(float amount) {
  // Written this way round so NaN fails both tests and lands on 0.
  fillAmount_ = amount > 0.0f ? (amount < 1.0f ? amount : 1.0f) : 0.0f;
}

void Image::draw(Painter& painter, SpriteLibrary& sprites, const Rect& rect, float scale) const {
  if (rect.width() <= 0.0f || rect.height() <= 0.0f) return;
  const glm::vec4 colour = color_ * tint_;
  if (fillMethod_ != FillMethod::None && fillAmount_ <= 0.0f) return;
  const Sprite* found = sprite_.empty() ? nullptr : sprites.find(sprite_);
  const Sprite& sprite = found ? *found : sprites.white();
  const Texture* texture = &sprites.texture();

  if (fillMethod_ == FillMethod::Radial360) {
    const Rect r = preserveAspect_ ? fitAspect(rect, sprite.pixelSize) : rect;
    const auto outline = radialOutline(fillAmount_, fillOrigin_, fillClockwise_);
    const glm::vec2 centre(0.5f);
    for (std::size_t i = 0; i + 1 < outline.size(); ++i)
      painter.triangle(texture, r.at(centre), r.at(outline[i]), r.at(outline[i + 1]), sprite.uvAt(centre),
                       sprite.uvAt(outline[i]), sprite.uvAt(outline[i + 1]), colour);
    return;
  }

  std::vector<Piece> pieces;
  if (type_ == ImageType::Sliced && sprite.hasBorder()) {
    pieces = slices(sprite, rect, scale, pixelsPerUnitMultiplier_);
  } else {
    pieces.push_back({preserveAspect_ ? fitAspect(rect, sprite.pixelSize) : rect, Rect{{0, 0}, {1, 1}}});
  }
  if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
    const int axis = fillMethod_ == FillMethod::Horizontal ? 0 : 1;
    const bool fromEnd = fillOrigin_ == FillOrigin::Right || fillOrigin_ == FillOrigin::Top;
    const float lo = rect.min[axis], hi = rect.max[axis], length = (hi - lo) * fillAmount_;
    std::vector<Piece> kept;
    for (Piece p : pieces)
      if (fromEnd ? clip(p, axis, hi - length, hi) : clip(p, axis, lo, lo + length)) kept.push_back(p);
    pieces = std::move(kept);
  }
  if (pieces.size() == 1 && pieces.front().part == Rect{{0, 0}, {1, 1}} && sprite.cover.size() >= 3) {
    // Whole and unsliced: only what the picture shows.
    const Rect& at = pieces.front().at;
    const std::vector<glm::vec2>& c = sprite.cover;
    for (std::size_t i = 0; i + 2 < c.size(); i += 3)
      painter.triangle(texture, at.at(c[i]), at.at(c[i + 1]), at.at(c[i + 2]), sprite.uvAt(c[i]), sprite.uvAt(c[i + 1]),
                       sprite.uvAt(c[i + 2]), colour);
    return;
  }
  for (const Piece& p : pieces)
    painter.quad(texture, p.at, Rect{sprite.uvAt(p.part.min), sprite.uvAt(p.part.max)}, colour);
  // Plain colour is opaque wherever it is drawn; a picture's edges and holes are not known here.
  if (&sprite == &sprites.white() && colour.w >= 1.0f)
    for (const Piece& p : pieces) painter.paintedOpaque(p.at);
}

bool Image::hitTest(glm::vec2 screenPoint) const {
  if (!raycastTarget_ || !object().activeInHierarchy() || !enabled()) return false;
  const auto* rt = object().getBehaviour<RectTransform>();
  return rt && rt->containsScreenPoint(screenPoint);
}

int Image::hitOrder() const {
  const auto* rt = object().getBehaviour<RectTransform>();
  return rt ? rt->drawOrder() : 0;
}

PointerHandler* Image::pointerHandler() { return Button::handlerFor(object()); }

}  // namespace eng::ui
