// Fades an element and everything under it together: its alpha multiplies the opacity of the whole
// subtree, which is how pop-ups and banners fade without touching each picture's own colour.
#pragma once

#include "engine/core/Behaviour.h"

namespace eng::ui {

class CanvasGroup : public Behaviour {
 public:
  float alpha() const { return alpha_; }
  // Clamped to 0..1; NaN reads as 0.
  void setAlpha(float alpha) { alpha_ = alpha > 0.0f ? (alpha < 1.0f ? alpha : 1.0f) : 0.0f; }

 private:
  float alpha_ = 1.0f;
};

}  // namespace eng::ui
