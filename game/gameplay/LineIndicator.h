// The aim mark under the knife: it sits on the peel the knife would cut (or, where that is gone, on
// the fruit under it) and turns red over an obstacle's arm, white over fruit.
#pragma once

#include <cstddef>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/inject/View.h"

namespace eng {
class Collider;
class SceneObject;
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
  // What the mark can land on is the peel of the fruit in play and its obstacle's arms; the list is
  // gathered again only when that fruit changes or a piece leaves its peel.
  const std::vector<const eng::Collider*>& TargetsOf(const Fruit& fruit);
  // Where a line straight down from `origin` meets the fruit's body (drawn round its middle as a ring
  // of diameter 1 in its own space, stretched by its section; its collider is a box standing out past
  // the peel, so it is not what is hit).
  bool HitBody(glm::vec3 origin, float maxDistance, glm::vec3& point) const;
  // Along the line from `from` by `along` (in the body's space), to a sphere of `radius`; -1 for a miss.
  static float ToSphere(glm::vec3 from, glm::vec3 along, float radius);

  eng::Ref<eng::Behaviour> _targetsFruit;
  eng::Ref<eng::Behaviour> _targetsObstacle;
  std::size_t _targetsPeelLeft = 0;
  std::size_t _targetsArms = 0;
  unsigned _targetsMask = 0;
  std::vector<const eng::Collider*> _targets;
  const eng::SceneObject* _targetsBody = nullptr;
  const std::vector<float>* _targetsSection = nullptr;
};

}  // namespace Tarnwick::Views
