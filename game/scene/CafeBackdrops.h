// The scenery each café puts behind the spit: the colour of its back wall (or sky) and the decoration
// in front of it, built from simple shapes the designers place in content/backdrops.json, one
// backdrop per café picture name.
#pragma once

#include <filesystem>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Template.h"

namespace Tarnwick::Scenes {

enum class BackdropShape { Box, Cylinder, Sphere, Cone };

struct BackdropPiece {
  BackdropShape shape = BackdropShape::Box;
  glm::vec4 colour{1.0f};
  glm::vec3 position{0.0f};  // in the scene, metres; the spit runs along +Z from the origin
  glm::vec3 scale{1.0f};     // of a unit shape
  glm::vec3 rotation{0.0f};  // Euler angles, degrees
};

struct CafeBackdrop {
  // The back wall or the sky: the camera's backdrop colour while the café is in use.
  glm::vec4 wall{1.0f};
  std::vector<BackdropPiece> pieces;
};

// Reads and checks `dir`/backdrops.json; throws eng::content::ContentError naming the field at fault.
std::map<std::string, CafeBackdrop> LoadCafeBackdrops(const std::filesystem::path& dir);

// The café's scenery as a template: one lit shape per piece, nothing that collides; while it is in
// the scene the main camera's backdrop has the café's wall colour.
eng::Template MakeCafeTemplate(const std::string& name, const CafeBackdrop& backdrop);

}  // namespace Tarnwick::Scenes
