// The pictures of no game's meaning that every sprite library paints: the white patch, rounded panels
// and their shadow, pills, circles, rings, a glow, a cross, a tick, a star, a play arrow, rays, a fade.
#pragma once

#include <vector>

#include "engine/ui/SpritePicture.h"

namespace eng::ui {

std::vector<SpriteRecipe> generalShapes();

}  // namespace eng::ui
