// The pictures every interface has, with no game's meaning: the white patch, rounded panels and their
// shadow, pills, circles, rings, a glow, a cross and a tick, a star, a play arrow, rays, a fade. Every
// sprite library paints them; a game adds its own icons beside them.
#pragma once

#include <vector>

#include "engine/ui/SpritePicture.h"

namespace eng::ui {

std::vector<SpriteRecipe> generalShapes();

}  // namespace eng::ui
