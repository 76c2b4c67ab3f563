// Surface settings shared by the renderers that draw with them: a main colour plus named colour
// and float properties ("_Glow", "_Peel"). Plain data, nothing on the GPU; hand it around as
// std::shared_ptr<Material> so a change shows on every renderer that uses it.
#pragma once

#include <glm/vec4.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

class Material {
 public:
  Material() = default;
  explicit Material(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }

  glm::vec4 color() const { return color_; }
  void setColor(glm::vec4 color) { color_ = color; }

  // Reading a property that was never set gives `fallback`: a renderer then draws its default.
  bool hasFloat(std::string_view name) const;
  float getFloat(std::string_view name, float fallback = 0.0f) const;
  void setFloat(std::string_view name, float value);

  bool hasColor(std::string_view name) const;
  glm::vec4 getColor(std::string_view name, glm::vec4 fallback = glm::vec4(1.0f)) const;
  void setColor(std::string_view name, glm::vec4 value);

  // In the order first set, for renderers that upload every property.
  const std::vector<std::pair<std::string, float>>& floats() const { return floats_; }
  const std::vector<std::pair<std::string, glm::vec4>>& colors() const { return colors_; }

 private:
  // A material has a handful of properties: a linear search beats hashing and keeps the order.
  std::string name_;
  glm::vec4 color_{1.0f};
  std::vector<std::pair<std::string, float>> floats_;
  std::vector<std::pair<std::string, glm::vec4>> colors_;
};

}  // namespace eng
