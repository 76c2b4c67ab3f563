// An inner piece of a fruit: dropped into the glass, it vanishes if it lands
// on plain scenery instead.
#pragma once

#include "engine/core/Behaviour.h"

namespace Tarnwick::Behaviours {

class FruitInside : public eng::Behaviour {
 public:
  void onCollisionEnter(const eng::Collision& collision) override;
};

}  // namespace Tarnwick::Behaviours
