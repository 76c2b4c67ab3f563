// The aim mark under the knife: it follows the surface below and turns red
// over an obstacle, white over fruit.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/inject/View.h"

namespace eng {
class Collider;
class SpriteRenderer;
}  // namespace eng

namespace Tarnwick::Views {

class Fruit;

class LineIndicator : public eng::inject::View {
 public:
  unsigned RayHitMask = ~0u;  // layers the aim query sees
  eng::SpriteRenderer* spriteRenderer = nullptr;

  void update() override;

 private:
  // What the mark can land on is the fruit in play and its obstacle; the list is gathered again only
  // when that fruit changes or a piece leaves its peel.
  const std::vector<const eng::Collider*>& TargetsOf(const Fruit& fruit);

  eng::Ref<eng::Behaviour> _targetsFruit;
  eng::Ref<eng::Behaviour> _targetsObstacle;
  std::size_t _targetsPeelLeft = 0;
  std::size_t _targetsArms = 0;
  unsigned _targetsMask = 0;
  std::vector<const eng::Collider*> _targets;
};

}  // namespace Tarnwick::Views
