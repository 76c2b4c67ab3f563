// The interface's pictures, drawn by code (the engine's shapes and what a game adds) and painted once,
// on first use, into one atlas texture, so a screen of images is one batch.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/ui/DrawList.h"
#include "engine/ui/Rect.h"
#include "engine/ui/SpritePicture.h"

namespace eng::ui {

struct Sprite {
  std::string name;
  // Where the sprite lies in the atlas; uv.min belongs to its bottom-left corner.
  Rect uv;
  glm::vec2 pixelSize{0.0f};
  // Left, bottom, right, top edge widths in texture pixels that a sliced image keeps unstretched.
  glm::vec4 border{0.0f};
  // Texture pixels per reference unit, for how large a sliced image draws its border.
  float pixelsPerUnit = 1.0f;
  // The recipe's cover, 0..1 across the sprite (0,0 bottom-left); empty: the whole rectangle.
  std::vector<glm::vec2> cover;

  bool hasBorder() const { return border.x > 0.0f || border.y > 0.0f || border.z > 0.0f || border.w > 0.0f; }
  // The texture coordinate at `normalized` (0,0 bottom-left, 1,1 top-right) of the sprite.
  glm::vec2 uvAt(glm::vec2 normalized) const { return uv.min + (uv.max - uv.min) * normalized; }
};

class SpriteLibrary {
 public:
  SpriteLibrary();
  ~SpriteLibrary();
  SpriteLibrary(const SpriteLibrary&) = delete;
  SpriteLibrary& operator=(const SpriteLibrary&) = delete;

  // Adds pictures to paint beside the engine's shapes (a game's icons); they are painted with the rest on
  // the next use. A name the library already has keeps its first picture, and the clash is logged.
  void add(std::vector<SpriteRecipe> recipes);

  // The named sprite; null for an unknown name, which is logged once per name. The first call paints the set.
  const Sprite* find(std::string_view name);
  // A solid white patch, for plain colour in the same batch as the pictures.
  const Sprite& white();
  const Texture& texture();
  bool painted() const { return painted_; }

  // Every name the library paints, in the order they were added.
  std::vector<std::string> names() const;

 private:
  void paint();
  std::vector<std::uint8_t> paintPixels() const;

  std::vector<SpriteRecipe> recipes_;
  Texture texture_;
  std::vector<glm::ivec2> placed_;  // each recipe's bottom-left texel in the last layout, rows from the top
  std::unordered_map<std::string, Sprite> sprites_;
  std::unordered_set<std::string> reported_;
  bool painted_ = false;
};

}  // namespace eng::ui
