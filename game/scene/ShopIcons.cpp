/*
 * Turns the game's content into sprite recipes, pairing skins and cafés with their looks by index.
 * A café's recipe carries a paint function that lays down the wall, then the pieces from back to
 * front, each shaped by a signed distance.
 */
#include "game/scene/ShopIcons.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "game/scene/GameContent.h"
#include "game/scene/IconPainting.h"
#include "game/scene/SkinKnife.h"

namespace Tarnwick::Scenes {

namespace {

using eng::ui::SpritePicture;
using glm::vec2;
namespace sdf = eng::ui::sdf;

constexpr int kThumb = Icons::kSide;
// The part of the backdrop the thumbnail shows, in metres of the scene around the spit's far end.
constexpr float kViewHalfWidth = 7.0f;
const vec2 kViewCentre(0.0f, 1.2f);

Icons::FrontShape Front(BackdropShape shape) {
  switch (shape) {
    case BackdropShape::Sphere:
      return Icons::FrontShape::Sphere;
    case BackdropShape::Cone:
      return Icons::FrontShape::Cone;
    case BackdropShape::Box:
    case BackdropShape::Cylinder:
      break;
  }
  return Icons::FrontShape::Box;
}

float PieceDistance(const BackdropPiece& piece, vec2 at) {
  const vec2 half(piece.scale.x * 0.5f, piece.scale.y * 0.5f);
  return Icons::FrontDistance(Front(piece.shape), Icons::ToPiece(at, piece.position, piece.rotation), half);
}

}  // namespace

eng::ui::SpriteRecipe CafeThumbnailRecipe(const std::string& sprite, const CafeBackdrop& backdrop) {
  // Captured by value, so the recipe can outlive the content; the piece pointers below point into
  // this copy.
  auto paint = [backdrop](SpritePicture& p) {
    const float ppm = kThumb / (2.0f * kViewHalfWidth);
    // The picture's middle lands on kViewCentre, and the middle of its right edge 7 m beside it,
    // at (7, 1.2).
    auto toScene = [ppm](vec2 q) { return kViewCentre + (q - vec2(kThumb * 0.5f)) / ppm; };
    p.shape([](vec2 q) { return sdf::roundBox(q, vec2(kThumb * 0.5f), vec2(kThumb * 0.5f - 1.0f), 14.0f); },
            backdrop.wall);
    // The farthest first, as the camera sees them stacked.
    std::vector<const BackdropPiece*> order;
    for (const BackdropPiece& piece : backdrop.pieces) order.push_back(&piece);
    // A larger z is farther away: depths 2, 5 and 3 paint as 5, 3, 2, and equal depths keep the
    // backdrop's order.
    std::stable_sort(order.begin(), order.end(),
                     [](const BackdropPiece* a, const BackdropPiece* b) { return a->position.z > b->position.z; });
    for (const BackdropPiece* piece : order)
      p.shape(
          [piece, toScene, ppm](vec2 q) {
            const float frame = sdf::roundBox(q, vec2(kThumb * 0.5f), vec2(kThumb * 0.5f - 1.0f), 14.0f);
            // Scaled to pixels so the two distances compare; the larger one keeps only what lies
            // inside both, cutting wide pieces off at the rounded frame.
            return std::max(PieceDistance(*piece, toScene(q)) * ppm, frame);
          },
          piece->colour);
  };
  return Icons::Recipe(sprite, std::move(paint));
}

std::vector<eng::ui::SpriteRecipe> ShopIconRecipes(const GameContent& content) {
  std::vector<eng::ui::SpriteRecipe> recipes;
  const SceneLayout& layout = content.gameplay.layout;
  const KnifeSizes sizes{layout.blade, layout.edge, layout.handle};
  // The shorter list sets the count: five peelers with four looks give four icons, and a look must
  // sit at its peeler's index.
  for (std::size_t i = 0; i < content.peelers.size() && i < content.skinLooks.size(); ++i)
    recipes.push_back(SkinIconRecipe(content.peelers[i].sprite, content.skinLooks[i], sizes));
  for (std::size_t i = 0; i < content.cafes.Cafes.size() && i < content.cafeBackdrops.size(); ++i)
    recipes.push_back(CafeThumbnailRecipe(content.cafes.Cafes[i].Thumbnail, content.cafeBackdrops[i]));
  return recipes;
}

}  // namespace Tarnwick::Scenes
