// What sprite recipes paint with, the engine's shapes and a game's icons alike: a picture laid over by
// shapes given as signed distances, the distances of the usual shapes, and the recipe itself.
#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace eng::ui {

class SpritePicture {
 public:
  SpritePicture(int width, int height);
  int width() const { return w_; }
  int height() const { return h_; }
  const glm::vec4& at(int x, int y) const { return px_[static_cast<std::size_t>(y * w_ + x)]; }

  // Lays `colour` over what is there wherever the distance is negative, with one pixel of smoothing
  // (or `soft` pixels, for shadows).
  void shape(const std::function<float(glm::vec2)>& distance, glm::vec4 colour, float soft = 1.0f);
  // Lays `colour` over what is there with the given opacity at each pixel centre.
  void covered(const std::function<float(glm::vec2)>& opacity, glm::vec4 colour);

 private:
  void blend(glm::vec4& dst, glm::vec4 src, float coverage) const;

  int w_, h_;
  std::vector<glm::vec4> px_;
  bool firstLayer_ = true;
};

// Signed distances in pixels, negative inside the shape.
namespace sdf {
float circle(glm::vec2 p, glm::vec2 centre, float radius);
float ring(glm::vec2 p, glm::vec2 centre, float radius, float halfThickness);
float roundBox(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float cornerRadius);
float capsule(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius);
// Any simple polygon, its corners in order.
float polygon(glm::vec2 p, const std::vector<glm::vec2>& corners);
glm::vec2 rotate(glm::vec2 p, float radians);
// The corners of a star with `points` tips, the first straight up.
std::vector<glm::vec2> starPoints(glm::vec2 centre, float outer, float inner, int points);
constexpr float kPi = 3.14159265358979f;
}  // namespace sdf

struct SpriteRecipe {
  std::string name;
  int width, height;
  glm::vec4 border;  // left, bottom, right, top, in texture pixels a sliced image keeps unstretched
  float pixelsPerUnit;
  std::function<void(SpritePicture&)> paint;
  // Where the picture shows: triangles, three corners each in its pixels as it is painted (0,0 the
  // bottom-left corner), that hold every pixel it paints with the reach of a texture filter around
  // each. Empty: the whole rectangle. A mostly clear picture drawn large (the rays behind a banner)
  // then costs the renderer only the pixels that show.
  std::vector<glm::vec2> cover = {};
};

// A 128 by 128 pill that keeps its caps round at any size: a circle sliced through its middle, with a
// border so wide that a sliced image always shrinks it to half the height.
SpriteRecipe pillRecipe(std::string name, std::function<void(SpritePicture&)> paint);

}  // namespace eng::ui
