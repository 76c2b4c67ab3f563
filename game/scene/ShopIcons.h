// The shop's pictures, painted from the same descriptions the scene is built from: each skin's icon
// from its knife's pieces, each café's thumbnail from its backdrop (the wall and the pieces in front
// of it, seen from where the camera stands). They are added to the interface's sprites by name.
#pragma once

#include <vector>

#include "engine/ui/SpritePicture.h"
#include "game/scene/CafeBackdrops.h"

namespace Tarnwick::Scenes {

struct GameContent;

eng::ui::SpriteRecipe CafeThumbnailRecipe(const std::string& sprite, const CafeBackdrop& backdrop);

// One icon per skin (named by its sprite) and one thumbnail per café (named by its Thumbnail).
std::vector<eng::ui::SpriteRecipe> ShopIconRecipes(const GameContent& content);

}  // namespace Tarnwick::Scenes
