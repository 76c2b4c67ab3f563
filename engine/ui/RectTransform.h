// Where an interface element sits inside its parent: anchors (fractions of the parent's rectangle), a
// pivot, and offsets from the anchors in reference units. The canvas lays the tree out each frame and
// leaves the result here: the element's rectangle and the matrix that takes it to the screen.
//
// The object's Transform adds what animations move: its local position (x, y in reference units) shifts
// the element, its local scale (x, y) and its turn about z (degrees) apply about the pivot. They change
// how the element and its children look, never where the layout puts them.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/ui/Rect.h"

namespace eng::ui {

class RectTransform : public Behaviour {
 public:
  glm::vec2 anchorMin() const { return anchorMin_; }
  glm::vec2 anchorMax() const { return anchorMax_; }
  glm::vec2 pivot() const { return pivot_; }
  glm::vec2 offsetMin() const { return offsetMin_; }
  glm::vec2 offsetMax() const { return offsetMax_; }
  RectTransform& setAnchorMin(glm::vec2 a) {
    anchorMin_ = a;
    return *this;
  }
  RectTransform& setAnchorMax(glm::vec2 a) {
    anchorMax_ = a;
    return *this;
  }
  RectTransform& setAnchors(glm::vec2 min, glm::vec2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
    return *this;
  }
  RectTransform& setPivot(glm::vec2 p) {
    pivot_ = p;
    return *this;
  }
  RectTransform& setOffsetMin(glm::vec2 o) {
    offsetMin_ = o;
    return *this;
  }
  RectTransform& setOffsetMax(glm::vec2 o) {
    offsetMax_ = o;
    return *this;
  }

  // The pivot's place relative to the anchors, and how much larger than the anchors' span the element is;
  // another way to say the two offsets (the pivot stays where it is when the size changes).
  glm::vec2 anchoredPosition() const { return offsetMin_ + sizeDelta() * pivot_; }
  RectTransform& setAnchoredPosition(glm::vec2 position);
  glm::vec2 sizeDelta() const { return offsetMax_ - offsetMin_; }
  RectTransform& setSizeDelta(glm::vec2 size);

  // A fixed-size element hung from one point of its parent, with its pivot at the same point of itself:
  // place({0.5f, 1.0f}, {0, -20}, {200, 60}) is centred 20 units below the parent's top edge.
  RectTransform& place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
  // An element spanning its parent between two anchors, grown by the offsets (negative offsetMin insets).
  RectTransform& stretch(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 offsetMin = glm::vec2(0.0f),
                         glm::vec2 offsetMax = glm::vec2(0.0f));
  // The whole parent, less `inset` units on every side.
  RectTransform& fill(float inset = 0.0f) { return stretch({0, 0}, {1, 1}, glm::vec2(inset), glm::vec2(-inset)); }

  // The rectangle this element takes inside `parent` when a reference unit is `scale` pixels.
  Rect computeRect(const Rect& parent, float scale) const;

  // Only changes the look, about the centre (a pressed button shrinks a little), never what a tap hits; 1 is none.
  float visualScale() const { return visualScale_; }
  void setVisualScale(float scale) { visualScale_ = scale; }

  // The last layout, for drawing and hit tests. rect() is in layout space: pixels before this element's
  // and its parents' animated moves, which toScreen() then applies.
  bool laidOut() const { return laidOut_; }
  const Rect& rect() const { return rect_; }
  const glm::mat3& toScreen() const { return toScreen_; }
  // The same with the look-only scales of this element and its parents, for drawing.
  const glm::mat3& drawToScreen() const { return drawToScreen_; }
  // Position in the canvas's drawing order: later is drawn on top and takes the tap first.
  int drawOrder() const { return drawOrder_; }
  // The opacity of the element's groups multiplied together.
  float alpha() const { return alpha_; }
  // Reference units to pixels at the last layout.
  float scale() const { return scale_; }

  // Whether the screen point falls on the element as it was last drawn (its animated moves included).
  bool containsScreenPoint(glm::vec2 screenPoint) const;
  // The matrices from the parent's layout space into this element's, for the canvas: the animated moves,
  // and the look-only scale.
  glm::mat3 localMatrix(const Rect& rect, float scale) const;
  glm::mat3 visualMatrix(const Rect& rect) const;
  void setLayout(const Rect& rect, const glm::mat3& toScreen, const glm::mat3& drawToScreen, int drawOrder, float alpha,
                 float scale);
  void clearLayout() { laidOut_ = false; }

 private:
  glm::vec2 anchorMin_{0.5f, 0.5f};
  glm::vec2 anchorMax_{0.5f, 0.5f};
  glm::vec2 pivot_{0.5f, 0.5f};
  glm::vec2 offsetMin_{-50.0f, -50.0f};
  glm::vec2 offsetMax_{50.0f, 50.0f};
  float visualScale_ = 1.0f;
  // The turn worked out from the last local rotation seen: the angles take an atan2 and two fmods,
  // and a laid-out element's rotation rarely changes from one frame to the next.
  float turnOf(const glm::quat& rotation) const;
  mutable glm::quat turnRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable float turn_ = 0.0f;
  mutable bool turnKnown_ = false;

  bool laidOut_ = false;
  Rect rect_;
  glm::mat3 toScreen_{1.0f};
  glm::mat3 drawToScreen_{1.0f};
  int drawOrder_ = 0;
  float alpha_ = 1.0f;
  float scale_ = 1.0f;
};

}  // namespace eng::ui
