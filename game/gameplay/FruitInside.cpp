#include "game/gameplay/FruitInside.h"

#include "engine/core/Scene.h"
#include "engine/physics/Collision.h"

namespace Tarnwick::Behaviours {

void FruitInside::onCollisionEnter(const eng::Collision& collision) {
  if (collision.gameObject && collision.gameObject->compareTag("Untagged")) scene().destroy(object());
}

}  // namespace Tarnwick::Behaviours
