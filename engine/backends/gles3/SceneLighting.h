// The light every lit surface shares: a warm key light, a sky-to-ground ambient and a rim that
// outlines shapes against the background, tuned to read on a small, bright phone screen.
#pragma once

#include <glm/vec3.hpp>

namespace eng::render {

struct SceneLighting {
  glm::vec3 keyDirection{-0.45f, 0.8f, -0.55f};  // towards the light, world space; normalised when used
  glm::vec3 keyColor{0.78f, 0.74f, 0.68f};
  glm::vec3 skyColor{0.62f, 0.66f, 0.76f};
  glm::vec3 groundColor{0.36f, 0.32f, 0.34f};
  glm::vec3 rimColor{0.42f, 0.42f, 0.46f};
  float rimPower = 3.0f;
  float specular = 0.22f;
  float shininess = 28.0f;
};

}  // namespace eng::render
