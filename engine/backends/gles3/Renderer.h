// The OpenGL ES 3.0 renderer of the window front end: draws a frame's render list (lit meshes, the
// liquid, the backdrop, sprites, particles, then the interface on top), step by step in the list's
// order. It walks no scene. It owns no context: the front end makes one current before the first
// draw and reports when it is lost.
#pragma once

#include <cstddef>

#include "engine/backends/gles3/BackgroundPass.h"
#include "engine/backends/gles3/BillboardPass.h"
#include "engine/backends/gles3/MeshCache.h"
#include "engine/backends/gles3/MeshPass.h"
#include "engine/backends/gles3/SceneLighting.h"
#include "engine/backends/gles3/UiPass.h"
#include "engine/scene3d/RenderList.h"
#include "engine/scene3d/RenderOutput.h"

namespace eng::render {

class Renderer final : public RenderOutput {
 public:
  Renderer() = default;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;
  // Leaves GL objects alone: call releaseGpuResources() first while the context is still current.
  ~Renderer() override = default;

  // Draws the list into the current framebuffer of list.viewport() pixels.
  void draw(const RenderList& list) override;

  SceneLighting& lighting() { return lighting_; }
  const FrameStats& lastFrame() const { return stats_; }
  std::size_t meshesOnGpu() const { return meshes_.size(); }

  // The context was destroyed behind our back (a phone backgrounding the app): everything is rebuilt
  // on the next draw, in whatever context is current then.
  void contextLost();
  // Deletes every GL object; the context must still be current.
  void releaseGpuResources();

 private:
  bool ensureReady();
  void clearScreen(const RenderList& list);
  void beginScene();
  void drawStep(RenderStep step, const RenderList& list);
  void drawSolids(const std::vector<MeshDraw>& draws, const CameraView& view);
  void drawLiquids(const std::vector<LiquidDraw>& draws, const CameraView& view);
  void drawBackdrop(const Backdrop& backdrop);
  void drawSeeThrough(const std::vector<MeshDraw>& draws, const CameraView& view);
  void drawBillboards(const std::vector<Billboard>& billboards, const CameraView& view);
  void drawInterface(const RenderList& list);

  bool ready_ = false;
  bool failed_ = false;
  MeshCache meshes_;
  BackgroundPass background_;
  MeshPass meshPass_;
  BillboardPass billboards_;
  UiPass uiPass_;
  SceneLighting lighting_;
  FrameStats stats_;
  std::size_t frame_ = 0;
};

}  // namespace eng::render
