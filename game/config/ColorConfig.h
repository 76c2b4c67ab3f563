// Colours by fruit kind (the index into the level controller's fruit templates): the juice colour and
// the colour given to the fruit's obstacle. RGBA, each 0..1.
#pragma once

#include <glm/vec4.hpp>
#include <vector>

namespace Tarnwick::Config {

struct ColorConfig {
  std::vector<glm::vec4> waterParticleColors;
  std::vector<glm::vec4> obstacleColors;
};

}  // namespace Tarnwick::Config
