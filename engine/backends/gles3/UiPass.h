// Draws the interface's draw list over the scene: screen-pixel triangles, batch by batch in order,
// alpha-blended, each batch with its texture (uploaded when its revision changes) or plain colour.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <unordered_map>
#include <vector>

#include "engine/backends/gles3/GlProgram.h"

namespace eng::ui {
struct DrawList;
struct Texture;
}  // namespace eng::ui

namespace eng::render {

class UiPass {
 public:
  bool build();
  void release();
  void forget();

  void draw(const ui::DrawList& list, glm::ivec2 viewport);
  std::size_t textureCount() const { return textures_.size(); }

 private:
  struct CachedTexture {
    GLuint id = 0;
    std::uint32_t revision = 0;
    int width = 0, height = 0, channels = 4;
    const void* pixels = nullptr;  // a different buffer at the same address means a different image
    std::uint64_t identity = 0;    // and so does a different identity, for images that keep no pixels
    std::uint64_t lastUsed = 0;
  };
  GLuint textureFor(const ui::Texture* texture);
  GLuint badTexture(const ui::Texture& texture, std::size_t bytes, std::size_t expected);
  static void upload(CachedTexture& cached, const ui::Texture& texture, const std::uint8_t* bytes);
  void dropUnused();

  GlProgram program_;
  GLint screen_ = -1;
  GLint sampler_ = -1;
  GLuint vertexArray_ = 0;
  GLuint vertexBuffer_ = 0;
  GLuint white_ = 0;
  std::unordered_map<const ui::Texture*, CachedTexture> textures_;
  std::uint64_t frame_ = 0;
  bool warnedBadTexture_ = false;
};

}  // namespace eng::render
