// A skin's shop icon: its knife's pieces seen from the front, laid slanting across the picture, with a
// dark rim around the whole knife so it reads on any tile colour.
#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "game/scene/IconPainting.h"
#include "game/scene/SkinKnife.h"

namespace Tarnwick::Scenes {

namespace {

using eng::ui::SpritePicture;
using glm::vec2;
using glm::vec4;
namespace sdf = eng::ui::sdf;

constexpr int kSide = Icons::kSide;
constexpr float kSlant = 0.6f;     // radians the knife is turned, tip down to the left
constexpr float kLength = 112.0f;  // pixels the knife's length takes along its slant
constexpr float kRim = 3.0f;       // pixels of dark rim
const vec4 kRimColour(0.12f, 0.08f, 0.16f, 0.85f);

// From the icon's pixels into the knife's metres.
struct IconView {
  vec2 centre;
  float pixelsPerMetre;
  vec2 ToKnife(vec2 q) const { return centre + sdf::rotate(q - vec2(kSide * 0.5f), -kSlant) / pixelsPerMetre; }
};

Icons::FrontShape Front(PieceForm form) {
  switch (form) {
    case PieceForm::Sphere:
      return Icons::FrontShape::Sphere;
    case PieceForm::Cone:
      return Icons::FrontShape::Cone;
    case PieceForm::Outline:
    case PieceForm::Box:
    case PieceForm::Cylinder:
      break;
  }
  return Icons::FrontShape::Box;
}

// The piece's signed distance in metres at the knife point `k`, seen from the front.
float PieceDistance(const KnifePiece& piece, vec2 k) {
  const vec2 half(piece.scale.x * 0.5f, piece.scale.y * 0.5f);
  const vec2 l = Icons::ToPiece(k, piece.position, piece.rotation);
  if (piece.form != PieceForm::Outline) return Icons::FrontDistance(Front(piece.form), l, half);
  std::vector<vec2> corners;
  for (const vec2& c : piece.outline) corners.push_back(c * half * 2.0f);
  return sdf::polygon(l, corners);
}

IconView Frame(const std::vector<KnifePiece>& pieces) {
  vec2 low(1e9f), high(-1e9f);
  for (const KnifePiece& p : pieces) {
    const float reach = 0.5f * std::max(p.scale.x, p.scale.y);
    low = glm::min(low, vec2(p.position) - reach);
    high = glm::max(high, vec2(p.position) + reach);
  }
  const float length = std::max(high.x - low.x, 1e-3f);
  return {(low + high) * 0.5f, kLength / length};
}

vec4 Lit(const KnifePiece& piece, glm::vec3 normal) {
  const vec4 shade = MaterialShade(piece.material, glm::normalize(normal), piece.position);
  return glm::clamp(piece.colour * shade, vec4(0.0f), vec4(1.0f));
}

void PaintPiece(SpritePicture& p, const KnifePiece& piece, const IconView& view) {
  const float ppm = view.pixelsPerMetre;
  auto d = [&piece, view, ppm](vec2 q) { return PieceDistance(piece, view.ToKnife(q)) * ppm; };
  if (piece.material == KnifeMaterial::Glow)
    p.shape([d](vec2 q) { return d(q) - 5.0f; }, vec4(glm::vec3(piece.colour), 0.45f), 8.0f);
  p.shape(d, Lit(piece, {0.0f, 0.2f, -1.0f}));
  // Shiny surfaces catch the light along their upper half.
  if (piece.material == KnifeMaterial::Steel || piece.material == KnifeMaterial::Gold ||
      piece.material == KnifeMaterial::Gem || piece.material == KnifeMaterial::Plastic) {
    auto upper = [&piece, view, ppm, d](vec2 q) {
      const vec2 l = Icons::ToPiece(view.ToKnife(q), piece.position, piece.rotation);
      return std::max(d(q), (piece.scale.y * 0.1f - l.y) * ppm);
    };
    p.shape(upper, vec4(glm::vec3(Lit(piece, {0.0f, 1.0f, -0.3f})), 0.7f));
  }
}

}  // namespace

eng::ui::SpriteRecipe SkinIconRecipe(const std::string& sprite, const SkinLook& look, const KnifeSizes& sizes) {
  auto paint = [pieces = KnifePieces(look, sizes)](SpritePicture& p) {
    const IconView view = Frame(pieces);
    const float ppm = view.pixelsPerMetre;
    p.shape(
        [&pieces, view, ppm](vec2 q) {
          float d = 1e9f;
          for (const KnifePiece& piece : pieces) d = std::min(d, PieceDistance(piece, view.ToKnife(q)) * ppm);
          return d - kRim;
        },
        kRimColour);
    for (const KnifePiece& piece : pieces) PaintPiece(p, piece, view);
  };
  return Icons::Recipe(sprite, std::move(paint));
}

}  // namespace Tarnwick::Scenes
