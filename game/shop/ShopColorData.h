// The four colours of the shop tiles' borders and backgrounds.
#pragma once

#include <glm/vec4.hpp>

namespace Tarnwick {

struct ShopColorData {
  glm::vec4 BorderDefaultColor{1.0f};
  glm::vec4 BorderSelectedColor{1.0f};
  glm::vec4 BgUnlockedColor{1.0f};
  glm::vec4 BgLockedColor{1.0f};
};

}  // namespace Tarnwick
