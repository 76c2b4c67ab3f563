// What the shop's pictures share, the skins' icons and the cafés' thumbnails alike: their size, how a
// recipe is made of a painting, and how a piece of a model or backdrop seen from the front is measured.
#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>

#include "engine/ui/SpritePicture.h"

namespace Tarnwick::Scenes::Icons {

constexpr int kSide = 128;  // pixels of each icon and thumbnail, square

// The outlines a box, a ball (or cylinder seen side on) and a cone leave seen from the front.
enum class FrontShape { Box, Sphere, Cone };

// The point `at` in the frame of a piece standing at `position`, turned by `rotation` degrees (about
// z only: seen from the front the other turns do not show).
glm::vec2 ToPiece(glm::vec2 at, glm::vec3 position, glm::vec3 rotation);

// The signed distance at `local` (the piece's frame) to the front outline of a piece `half` across
// each way, in the units `local` is in.
float FrontDistance(FrontShape shape, glm::vec2 local, glm::vec2 half);

// A square icon recipe named `sprite`, painted by `paint`.
eng::ui::SpriteRecipe Recipe(const std::string& sprite, std::function<void(eng::ui::SpritePicture&)> paint);

}  // namespace Tarnwick::Scenes::Icons
