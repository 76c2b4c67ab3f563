// The spinning hazard of a fruit: touching it with the knife ends the run.
// The frenzy flings it off the spit.
#pragma once

#include <vector>

#include "engine/inject/View.h"

namespace eng {
class BoxCollider;
class RigidBody;
}  // namespace eng

namespace Tarnwick::Views {

class Rotate;

class Obstacle : public eng::inject::View {
 public:
  eng::RigidBody* rb = nullptr;
  std::vector<eng::BoxCollider*> colliders;
  std::vector<Rotate*> rotations;

  // Detaches the obstacle: it can no longer kill, falls, and is removed 2 seconds later.
  void Destroy();

  void start() override;
};

}  // namespace Tarnwick::Views
