// What the interface asks the renderer to draw this frame, in screen pixels (origin bottom-left).
#pragma once
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/ui/Rect.h"
namespace eng::ui {
// A CPU-side image the renderer uploads; `revision` rises when the pixels change. Four channels: RGBA8.
// One: coverage only, drawn as white with that byte as its alpha (a glyph atlas, a quarter of the bytes).
struct Texture {
  int width = 0, height = 0;
  int channels = 4;
  std::vector<std::uint8_t> rgba;  // width x height x channels bytes, rows top first
  std::uint32_t revision = 0;
  // An image that keeps no pixels of its own (rgba empty) paints them afresh whenever the renderer
  // uploads it, the first time and after a lost context: the driver's copy is then the only one held.
  std::function<std::vector<std::uint8_t>()> paint;
  // Tells this image from an earlier one at the same address when neither keeps its pixels.
  std::uint64_t identity = 0;

  // The pixels, painted now for an image that keeps none.
  std::vector<std::uint8_t> pixels() const { return rgba.empty() && paint ? paint() : rgba; }
};
struct UiVertex {
  glm::vec2 position;
  glm::vec2 uv;
  glm::vec4 color;
};
// Triangles (3 vertices each) sharing one texture; a null texture means plain colour.
struct DrawBatch {
  const Texture* texture = nullptr;
  std::vector<UiVertex> vertices;
};
struct DrawList {
  std::vector<DrawBatch> batches;
  // Screen rectangles the interface paints with fully opaque pixels: the scene beneath them is never seen.
  std::vector<Rect> opaque;
  void clear() {
    batches.clear();
    opaque.clear();
  }
};
// Whoever owns the interface provides this to the runtime (`runtime.provide<eng::ui::DrawListSource>`).
class DrawListSource {
 public:
  virtual ~DrawListSource() = default;
  // Lays the interface out for a screen of `screenSize` pixels with the given safe area and fills `out`.
  virtual void buildDrawList(glm::vec2 screenSize, glm::vec4 safeArea /* x, y, w, h */, DrawList& out) = 0;
};
}  // namespace eng::ui
