// A knife skin's look turned into the pieces of its knife: the blade as an outline of its shape, the
// edge, the handle and the accents as simple solids, each with its colour and material. The same
// pieces build the knife's template (extruded and lit in the scene) and paint its shop icon, so the
// icon always shows the knife the skin puts in the player's hand. The blade, edge and handle take the
// knife's own sizes and places; nothing here touches the knife's trigger.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "engine/ui/SpritePicture.h"
#include "game/scene/SceneLayout.h"
#include "game/shop/SkinLooks.h"

namespace Tarnwick::Scenes {

// The three parts every knife has, where the scene's layout puts them.
struct KnifeSizes {
  PropLook blade, edge, handle;
};

enum class PieceForm { Outline, Box, Cylinder, Sphere, Cone };

struct KnifePiece {
  PieceForm form = PieceForm::Box;
  // Outline only: the shape's corners in its own unit square (-0.5 to 0.5), counter-clockwise, seen
  // from the front; extruded through the piece's depth.
  std::vector<glm::vec2> outline;
  glm::vec3 position{0.0f}, scale{1.0f}, rotation{0.0f};  // metres from the knife's origin; degrees
  glm::vec4 colour{1.0f};
  KnifeMaterial material = KnifeMaterial::Matte;
};

std::vector<KnifePiece> KnifePieces(const SkinLook& look, const KnifeSizes& sizes);

// How a material shades its colour at a point of the surface facing `normal`: the scene keeps it in
// the vertex colours, which the renderer multiplies with the piece's colour.
glm::vec4 MaterialShade(KnifeMaterial material, glm::vec3 normal, glm::vec3 position);

eng::Template MakeSkinKnife(const std::string& name, const SkinLook& look, const KnifeSizes& sizes);

// The skin's shop icon, named `sprite`: the same pieces seen from the front, the knife laid across it.
eng::ui::SpriteRecipe SkinIconRecipe(const std::string& sprite, const SkinLook& look, const KnifeSizes& sizes);

}  // namespace Tarnwick::Scenes
