// The OpenGL ES 3.0 renderer of the window front end: draws a frame's render list (lit meshes, the
// liquid, the backdrop, sprites, particles, then the interface on top), step by step in the list's
// order. It walks no scene. It owns no context: the front end makes one current before the first
// draw and reports when it is lost. The 3D scene may be drawn at fewer pixels than the screen and
// stretched over it (see setSceneScale); the interface is always drawn at the screen's own pixels.
#pragma once

#include <cstddef>
#include <glm/vec2.hpp>

#include "engine/backends/gles3/BackgroundPass.h"
#include "engine/backends/gles3/BillboardPass.h"
#include "engine/backends/gles3/MeshBatch.h"
#include "engine/backends/gles3/MeshCache.h"
#include "engine/backends/gles3/MeshPass.h"
#include "engine/backends/gles3/SceneLighting.h"
#include "engine/backends/gles3/SceneTarget.h"
#include "engine/backends/gles3/UiPass.h"
#include "engine/scene3d/RenderList.h"
#include "engine/scene3d/RenderOutput.h"
#include "engine/ui/OpaqueRows.h"

namespace eng::render {

class Renderer final : public RenderOutput {
 public:
  // Below this the scene turns to mush on any screen.
  static constexpr float kLeastSceneScale = 0.25f;

  Renderer() = default;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;
  // Leaves GL objects alone: call releaseGpuResources() first while the context is still current.
  ~Renderer() override = default;

  // Draws the list into the current framebuffer of list.viewport() pixels.
  void draw(const RenderList& list) override;

  // The share of the screen's width and height the 3D scene is drawn at, 0.25 to 1 (1: straight to the
  // screen, no target of its own, unless the screen has no depth buffer). The front end chooses it for
  // its screen.
  void setSceneScale(float scale);
  float sceneScale() const { return sceneScale_; }
  // The scene's own pixels in the last frame (the screen's when it was drawn straight to it, none when
  // the frame had no camera).
  glm::ivec2 lastScenePixels() const { return scenePixels_; }
  // Bytes the scaled scene's target holds on the GPU; 0 while the scene goes straight to the screen.
  std::size_t sceneTargetBytes() const { return sceneTarget_.bytes(); }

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
  // `shown`: the screen rows the interface leaves showing.
  bool beginScaledScene(const RenderList& list, ui::RowSpan shown);
  void learnScreenDepth(GLuint screen);
  void limitSceneRows(ui::RowSpan rows, int width);
  void presentScene(GLuint screen, glm::ivec2 viewport, ui::RowSpan shown);
  // What every frame ends with, drawn scene or not: the frame's counts, and unused meshes now and then.
  void finishFrame(const RenderList& list);
  void clearScreen(glm::ivec2 pixels, glm::vec4 clear);
  void beginScene();
  void drawStep(RenderStep step, const RenderList& list);
  void drawSolids(const std::vector<MeshDraw>& draws, const CameraView& view);
  void drawBatch();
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
  MeshBatch batch_;
  BillboardPass billboards_;
  UiPass uiPass_;
  SceneTarget sceneTarget_;
  float sceneScale_ = 1.0f;
  bool screenDepthKnown_ = false;
  bool screenHasDepth_ = true;
  glm::ivec2 scenePixels_{0};
  SceneLighting lighting_;
  FrameStats stats_;
  std::size_t frame_ = 0;
};

}  // namespace eng::render
