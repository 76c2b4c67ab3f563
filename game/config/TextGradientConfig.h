// The two-colour gradient some texts draw with; the user interface rewrites it at every level layout
// with the level's first and last fruit colours. RGBA, each 0..1.
#pragma once

#include <glm/vec4.hpp>

namespace Tarnwick::Config {

struct TextGradientConfig {
  glm::vec4 Color1{1.0f};
  glm::vec4 Color2{1.0f};
};

}  // namespace Tarnwick::Config
