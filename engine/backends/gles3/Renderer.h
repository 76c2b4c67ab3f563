// The OpenGL ES 3.0 renderer of the window front end: draws a scene through its main camera (lit
// meshes, the liquid, sprites, particles) and then the interface's draw list on top. It owns no
// context: the front end makes one current before the first render and reports when it is lost.
#pragma once

#include <cstddef>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/backends/gles3/BackgroundPass.h"
#include "engine/backends/gles3/BillboardPass.h"
#include "engine/backends/gles3/MeshCache.h"
#include "engine/backends/gles3/MeshPass.h"
#include "engine/backends/gles3/SceneLighting.h"
#include "engine/backends/gles3/UiPass.h"
#include "engine/ui/DrawList.h"

namespace eng {
class Camera;
class MeshRenderer;
class ParticleSystem;
class Scene;
class SceneObject;
class SpriteRenderer;
}  // namespace eng

namespace eng::render {

struct FrameStats {
  std::size_t meshDraws = 0;
  std::size_t triangles = 0;
  std::size_t billboards = 0;
  std::size_t uiBatches = 0;
};

class Renderer {
 public:
  Renderer() = default;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;
  // Leaves GL objects alone: call releaseGpuResources() first while the context is still current.
  ~Renderer() = default;

  // Draws the frame into the current framebuffer of `viewport` pixels. The interface comes from the
  // runtime's eng::ui::DrawListSource, when there is one.
  void render(Scene& scene, glm::ivec2 viewport);

  // The part of the screen clear of notches and rounded corners, as insets in pixels.
  void setSafeAreaInsets(float top, float bottom, float left, float right) { insets_ = {top, bottom, left, right}; }
  // x, y, width, height of the safe area on a screen of `viewport` pixels (origin bottom-left).
  glm::vec4 safeArea(glm::ivec2 viewport) const;

  SceneLighting& lighting() { return lighting_; }
  // How far the backdrop fades from the camera's clear colour, top to bottom; 0 keeps it flat.
  void setBackgroundSpread(float spread) { backgroundSpread_ = spread; }
  const FrameStats& lastFrame() const { return stats_; }
  std::size_t meshesOnGpu() const { return meshes_.size(); }

  // The context was destroyed behind our back (a phone backgrounding the app): everything is rebuilt
  // on the next render, in whatever context is current then.
  void contextLost();
  // Deletes every GL object; the context must still be current.
  void releaseGpuResources();

 private:
  struct MeshDraw {
    const MeshRenderer* renderer;
    const GpuMesh* mesh;
    glm::mat4 world;
    float depth;  // view-space distance, for ordering see-through surfaces
  };

  bool ensureReady();
  void collect(SceneObject& object, const glm::mat4& view);
  void drawScene(Scene& scene, Camera& camera, glm::ivec2 viewport);
  void drawInterface(Scene& scene, glm::ivec2 viewport);

  bool ready_ = false;
  bool failed_ = false;
  MeshCache meshes_;
  BackgroundPass background_;
  MeshPass meshPass_;
  BillboardPass billboards_;
  UiPass uiPass_;
  SceneLighting lighting_;
  glm::vec4 insets_{0.0f};
  float backgroundSpread_ = 0.18f;
  ui::DrawList drawList_;
  FrameStats stats_;
  std::size_t frame_ = 0;

  // Gathered each frame, kept to reuse their storage.
  std::vector<MeshDraw> opaque_;
  std::vector<MeshDraw> transparent_;
  std::vector<MeshDraw> liquids_;
  std::vector<const SpriteRenderer*> sprites_;
  std::vector<const ParticleSystem*> particles_;
};

}  // namespace eng::render
