// Draws a named sprite as a camera-facing or flat quad in the world: its size in world units,
// a tint, and mirroring. An optional material carries extra properties for effects; an animator
// animating the main colour animates the tint, named properties go to the material.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/Material.h"

namespace eng {

class SpriteRenderer : public Behaviour {
 public:
  SpriteRenderer() = default;
  explicit SpriteRenderer(std::string sprite, glm::vec2 size = glm::vec2(1.0f))
      : sprite_(std::move(sprite)), size_(size) {}

  const std::string& sprite() const { return sprite_; }
  void setSprite(std::string sprite) { sprite_ = std::move(sprite); }
  glm::vec4 color() const { return color_; }
  void setColor(glm::vec4 color) { color_ = color; }
  glm::vec2 size() const { return size_; }
  void setSize(glm::vec2 size) { size_ = size; }
  bool flipX() const { return flipX_; }
  void setFlipX(bool flip) { flipX_ = flip; }
  bool flipY() const { return flipY_; }
  void setFlipY(bool flip) { flipY_ = flip; }

  const std::shared_ptr<Material>& material() const { return material_; }
  void setMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

  bool visible() const { return visible_; }
  void setVisible(bool visible) { visible_ = visible; }
  bool shouldDraw() const { return visible_ && !sprite_.empty() && isActiveAndEnabled(); }

 private:
  std::string sprite_;
  glm::vec4 color_{1.0f};
  glm::vec2 size_{1.0f};
  bool flipX_ = false;
  bool flipY_ = false;
  bool visible_ = true;
  std::shared_ptr<Material> material_;
};

}  // namespace eng
