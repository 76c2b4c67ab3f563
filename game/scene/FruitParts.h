// Building a fruit's body mesh in metres round the spit: the surface the look describes, and the stem,
// leaf and calyx set on its near end. The builder hands the mesh over in the body's unit space.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "engine/scene3d/Mesh.h"
#include "game/scene/GameplayContent.h"

namespace Tarnwick::Scenes {

// The body's surface at `along` (-1 near end, 1 far end) and `angle` radians round the spit (0 up).
glm::vec3 FruitSurface(const FruitKind& kind, float along, float angle);
glm::vec3 FruitNormal(const FruitKind& kind, float along, float angle);

class MeshBuilder {
 public:
  explicit MeshBuilder(const FruitKind& kind);
  const FruitKind& kind() const { return kind_; }
  std::uint32_t vertex(glm::vec3 position, glm::vec3 normal, glm::vec4 colour);
  // Two triangles, turned to face the way their corners' normals do.
  void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
  void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
  eng::Mesh build(const std::string& name);

 private:
  const FruitKind& kind_;
  std::vector<glm::vec3> positions_, normals_;
  std::vector<glm::vec4> colours_;
  std::vector<std::uint32_t> indices_;
};

void AddFruitPart(MeshBuilder& builder, const FruitPart& part);

}  // namespace Tarnwick::Scenes
