#include "engine/ui/SpriteLibrary.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/SpriteShapes.h"

namespace eng::ui {

namespace {

using glm::vec4;

constexpr int kAtlasWidth = 1024;
constexpr int kPadding = 2;
constexpr int kRowStep = 16;

struct AtlasPlan {
  std::vector<glm::ivec2> at;  // each recipe's bottom-left texel, rows counted from the top
  int height = 0;
};

// Shelves of sprites, tallest first, left to right; the atlas as tall as its shelves (GL ES 3 takes any
// size), rounded up to a multiple of kRowStep: rounding to a power of two doubled a set just past 1024
// rows, twice over, in the painted pixels and in the driver's copy of them.
AtlasPlan shelve(const std::vector<SpriteRecipe>& list) {
  std::vector<std::size_t> order(list.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return list[a].height > list[b].height; });
  AtlasPlan plan;
  plan.at.resize(list.size());
  int x = kPadding, y = kPadding, shelf = 0;
  for (std::size_t i : order) {
    if (x + list[i].width + kPadding > kAtlasWidth) {
      x = kPadding;
      y += shelf + kPadding;
      shelf = 0;
    }
    plan.at[i] = {x, y};
    x += list[i].width + kPadding;
    shelf = std::max(shelf, list[i].height);
  }
  const int used = y + shelf + kPadding;
  plan.height = std::max(kRowStep, (used + kRowStep - 1) / kRowStep * kRowStep);
  return plan;
}

}  // namespace

SpriteLibrary::SpriteLibrary() : recipes_(generalShapes()) {}
SpriteLibrary::~SpriteLibrary() = default;

void SpriteLibrary::add(std::vector<SpriteRecipe> recipes) {
  for (SpriteRecipe& recipe : recipes) {
    const bool known =
        std::any_of(recipes_.begin(), recipes_.end(), [&](const SpriteRecipe& r) { return r.name == recipe.name; });
    if (known) {
      log::warn("interface: a second sprite called '{}' was left out", recipe.name);
      continue;
    }
    recipes_.push_back(std::move(recipe));
    painted_ = false;
  }
}

std::vector<std::string> SpriteLibrary::names() const {
  std::vector<std::string> out;
  for (const SpriteRecipe& r : recipes_) out.push_back(r.name);
  return out;
}

// Lays the sprites out; their pixels are painted only when the renderer uploads the atlas, and not
// kept: the driver holds the one copy, and a lost context is refilled by painting again.
void SpriteLibrary::paint() {
  painted_ = true;
  AtlasPlan plan = shelve(recipes_);
  const int height = plan.height;
  texture_.width = kAtlasWidth;
  texture_.height = height;
  texture_.rgba.clear();
  texture_.rgba.shrink_to_fit();
  texture_.paint = [this] { return paintPixels(); };
  static std::uint64_t libraries = 0;
  texture_.identity = ++libraries;
  const float W = static_cast<float>(kAtlasWidth), H = static_cast<float>(height);
  for (std::size_t i = 0; i < recipes_.size(); ++i) {
    const SpriteRecipe& r = recipes_[i];
    const glm::ivec2 at = plan.at[i];
    Sprite s;
    s.name = r.name;
    s.pixelSize = {static_cast<float>(r.width), static_cast<float>(r.height)};
    s.border = r.border;
    s.pixelsPerUnit = r.pixelsPerUnit;
    for (const glm::vec2 corner : r.cover) s.cover.push_back(corner / s.pixelSize);
    const float x0 = static_cast<float>(at.x), y0 = static_cast<float>(at.y);
    s.uv = Rect{{x0 / W, (y0 + static_cast<float>(r.height)) / H}, {(x0 + static_cast<float>(r.width)) / W, y0 / H}};
    if (s.name == "white") {
      // Sampled well inside, so filtering never reaches the clear padding around it.
      const glm::vec2 c = s.uv.center();
      s.uv = Rect{c, c};
    }
    // Assigned in place: a repaint after more sprites were added keeps earlier entries where they are.
    const std::string name = s.name;
    sprites_.insert_or_assign(name, std::move(s));
  }
  placed_ = std::move(plan.at);
  ++texture_.revision;
}

std::vector<std::uint8_t> SpriteLibrary::paintPixels() const {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(texture_.width * texture_.height * 4), 0);
  // Only what the last layout placed: pictures added since wait for the next one.
  for (std::size_t i = 0; i < placed_.size() && i < recipes_.size(); ++i) {
    const SpriteRecipe& r = recipes_[i];
    const glm::ivec2 at = placed_[i];
    SpritePicture picture(r.width, r.height);
    r.paint(picture);
    for (int py = 0; py < r.height; ++py)
      for (int px = 0; px < r.width; ++px) {
        const vec4& c = picture.at(px, r.height - 1 - py);  // the atlas keeps its rows top first
        const std::size_t o = static_cast<std::size_t>(((at.y + py) * kAtlasWidth + at.x + px) * 4);
        for (int k = 0; k < 4; ++k)
          rgba[o + static_cast<std::size_t>(k)] =
              static_cast<std::uint8_t>(std::lround(std::clamp(c[k], 0.0f, 1.0f) * 255.0f));
      }
  }
  return rgba;
}

const Sprite* SpriteLibrary::find(std::string_view name) {
  if (!painted_) paint();
  auto it = sprites_.find(std::string(name));
  if (it != sprites_.end()) return &it->second;
  if (reported_.insert(std::string(name)).second)
    log::warn("interface: no sprite called '{}'; drawn as a plain rectangle", name);
  return nullptr;
}

const Sprite& SpriteLibrary::white() {
  if (!painted_) paint();
  return sprites_.at("white");
}

const Texture& SpriteLibrary::texture() {
  if (!painted_) paint();
  return texture_;
}

}  // namespace eng::ui
