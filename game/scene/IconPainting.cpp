/*
 * Gives the icon painters a shared square recipe and the means to measure a piece: ToPiece brings
 * a point into the piece's frame, and FrontDistance then measures it there.
 */
#include "game/scene/IconPainting.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec4.hpp>

namespace Tarnwick::Scenes::Icons {

namespace sdf = eng::ui::sdf;

glm::vec2 ToPiece(glm::vec2 at, glm::vec3 position, glm::vec3 rotation) {
  // The offset comes off before the turn is undone, so the piece turns about its own position.
  return sdf::rotate(at - glm::vec2(position), -glm::radians(rotation.z));
}

float FrontDistance(FrontShape shape, glm::vec2 local, glm::vec2 half) {
  switch (shape) {
    case FrontShape::Sphere:
      // Exact for a circle, an estimate for an ellipse: with `half` (2, 1) the point (4, 0) gives
      // 1, though it lies 2 away. Neither half may be 0.
      return (glm::length(local / half) - 1.0f) * std::min(half.x, half.y);
    case FrontShape::Cone:
      return sdf::polygon(local, {{-half.x, -half.y}, {half.x, -half.y}, {0.0f, half.y}});
    case FrontShape::Box:
      break;
  }
  return sdf::roundBox(local, glm::vec2(0.0f), half, 0.0f);
}

eng::ui::SpriteRecipe Recipe(const std::string& sprite, std::function<void(eng::ui::SpritePicture&)> paint) {
  return {sprite, kSide, kSide, glm::vec4(0.0f), 1.0f, std::move(paint)};
}

}  // namespace Tarnwick::Scenes::Icons
