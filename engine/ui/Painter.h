// Appends the interface's triangles to a draw list: positions given in an element's layout space go
// through its matrix to the screen, colours take the element's opacity, and consecutive shapes with the
// same texture share one batch.
#pragma once

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/DrawList.h"
#include "engine/ui/Rect.h"

namespace eng::ui {

class Painter {
 public:
  explicit Painter(DrawList& out) : out_(out) {}

  void setTransform(const glm::mat3& toScreen) { toScreen_ = toScreen; }
  void setAlpha(float alpha) { alpha_ = alpha; }
  float alpha() const { return alpha_; }

  // A rectangle whose corners take the matching corners of `uv` (uv.min at position.min, bottom-left).
  void quad(const Texture* texture, const Rect& position, const Rect& uv, glm::vec4 color);
  // Any four corners, counter-clockwise from bottom-left, each with its texture coordinate.
  void quad(const Texture* texture, const glm::vec2 (&position)[4], const glm::vec2 (&uv)[4], glm::vec4 color);
  // The same with a colour per corner, blended across the shape.
  void quad(const Texture* texture, const glm::vec2 (&position)[4], const glm::vec2 (&uv)[4],
            const glm::vec4 (&colors)[4]);
  void triangle(const Texture* texture, glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 uvA, glm::vec2 uvB,
                glm::vec2 uvC, glm::vec4 color);
  // Tells the draw list that `position` was painted fully opaque. Kept only while the element is at
  // full opacity and its matrix keeps the rectangle upright: a turned one covers no upright rectangle.
  void paintedOpaque(const Rect& position);

 private:
  DrawBatch& batchFor(const Texture* texture);
  UiVertex vertex(glm::vec2 position, glm::vec2 uv, glm::vec4 color) const;

  DrawList& out_;
  glm::mat3 toScreen_{1.0f};
  float alpha_ = 1.0f;
};

}  // namespace eng::ui
