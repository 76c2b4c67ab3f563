// Camera-facing quads in the world, as a render list gathers them: sprites as soft rings (the game
// ships no sprite images; a ring reads as a marker at any size) and particles as soft round dots.
// Behaviours outside this module that show quads (a particle system) implement BillboardSource.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace eng {

enum class BillboardShape : std::uint8_t { Dot, Ring };

struct Billboard {
  glm::vec3 center{0.0f};  // world space
  glm::vec2 size{0.0f};    // width and height in world units
  glm::vec4 color{1.0f};
  BillboardShape shape = BillboardShape::Dot;

  // Fully clear or without area: nothing would reach the screen.
  bool visible() const { return color.w > 0.0f && size.x > 0.0f && size.y > 0.0f; }
};

class BillboardSource {
 public:
  // Asked while the scene is walked: whether this source is gathered this frame at all.
  virtual bool hasBillboards() const = 0;
  // Its quads of this frame, appended to `out`.
  virtual void addBillboards(std::vector<Billboard>& out) const = 0;

 protected:
  ~BillboardSource() = default;
};

}  // namespace eng
