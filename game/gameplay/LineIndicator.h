// The aim mark under the knife: it follows the surface below and turns red
// over an obstacle, white over fruit.
#pragma once

#include "engine/inject/View.h"

namespace eng {
class SpriteRenderer;
}

namespace Tarnwick::Views {

class LineIndicator : public eng::inject::View {
 public:
  unsigned RayHitMask = ~0u;  // layers the aim query sees
  eng::SpriteRenderer* spriteRenderer = nullptr;

  void update() override;
};

}  // namespace Tarnwick::Views
