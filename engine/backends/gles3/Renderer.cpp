#include "engine/backends/gles3/Renderer.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Log.h"
#include "engine/scene3d/Mesh.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/ui/OpaqueRows.h"

namespace eng::render {

namespace {

// Meshes nobody holds any more are handed back every few seconds, not every frame.
constexpr std::size_t kCollectEvery = 300;

const char* glString(GLenum name) {
  const auto* text = reinterpret_cast<const char*>(glGetString(name));
  return text ? text : "?";
}

void blendOver() {
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace

bool Renderer::ensureReady() {
  if (ready_) return true;
  if (failed_) return false;
  if (!glGetString(GL_VERSION)) {
    log::error("render: no GL context is current; nothing will be drawn");
    failed_ = true;
    return false;
  }
  log::info("render: {} on {} ({})", glString(GL_VERSION), glString(GL_RENDERER), glString(GL_VENDOR));
  bool ok = background_.build();
  ok = meshPass_.build(lighting_) && ok;
  batch_.build();
  ok = billboards_.build() && ok;
  ok = uiPass_.build() && ok;
  ok = sceneTarget_.build() && ok;
  if (!ok) log::error("render: some shaders failed to build; what they draw is left out");
  // Every program is built up front, so the compiler's own tables (megabytes in a software driver) can
  // go; a light that changes the powers brings it back for the rebuild.
  glReleaseShaderCompiler();
  ready_ = true;
  return true;
}

void Renderer::contextLost() {
  meshes_.forget();
  background_.forget();
  meshPass_.forget();
  batch_.forget();
  billboards_.forget();
  uiPass_.forget();
  sceneTarget_.forget();
  ready_ = false;
  failed_ = false;
  screenDepthKnown_ = false;  // the new context's screen may be made otherwise
}

void Renderer::releaseGpuResources() {
  if (!ready_) return;
  meshes_.release();
  background_.release();
  meshPass_.release();
  batch_.release();
  billboards_.release();
  uiPass_.release();
  sceneTarget_.release();
  ready_ = false;
}

void Renderer::setSceneScale(float scale) {
  sceneScale_ = std::isfinite(scale) ? std::clamp(scale, kLeastSceneScale, 1.0f) : 1.0f;
}

void Renderer::draw(const RenderList& list) {
  stats_ = {};
  const glm::ivec2 viewport = list.viewport();
  if (viewport.x <= 0 || viewport.y <= 0 || !ensureReady()) return;
  ++frame_;
  GLint bound = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
  const auto screen = static_cast<GLuint>(bound);
  if (!screenDepthKnown_) learnScreenDepth(screen);
  const ui::RowSpan shown = ui::rowsLeftVisible(list.interface().opaque, viewport);
  if (list.camera() && shown.empty()) {
    // The interface covers the whole screen with opaque pixels: the scene would never be seen.
    scenePixels_ = glm::ivec2(0);
    if (list.has(RenderStep::Interface)) drawStep(RenderStep::Interface, list);
    return finishFrame(list);
  }
  const bool scaled = beginScaledScene(list, shown);
  if (!scaled) {
    scenePixels_ = list.camera() ? viewport : glm::ivec2(0);
    clearScreen(viewport, list.clearColor());
    if (list.camera()) {
      limitSceneRows(shown, viewport.x);
      beginScene();
    }
  }
  bool presented = !scaled;
  for (RenderStep step : list.steps()) {
    if (step == RenderStep::Interface && !presented) {
      presentScene(screen, viewport, shown);
      presented = true;
    }
    drawStep(step, list);
  }
  if (!presented) presentScene(screen, viewport, shown);
  glDisable(GL_SCISSOR_TEST);
  finishFrame(list);
}

void Renderer::finishFrame(const RenderList& list) {
  glDepthMask(GL_TRUE);
  stats_ = list.stats();
  if (frame_ % kCollectEvery == 0) meshes_.collect();
}

// A scene drawn at fewer pixels goes to its own target, stretched over the screen before the
// interface; false when it is drawn straight to the screen.
bool Renderer::beginScaledScene(const RenderList& list, ui::RowSpan shown) {
  const bool ownTarget = sceneScale_ < 1.0f || !screenHasDepth_;
  if (!ownTarget || !list.camera()) return false;
  const glm::vec2 full(list.viewport());
  const glm::ivec2 pixels(std::max(1, static_cast<int>(std::lround(full.x * sceneScale_))),
                          std::max(1, static_cast<int>(std::lround(full.y * sceneScale_))));
  if (!sceneTarget_.bind(pixels)) return false;
  scenePixels_ = pixels;
  clearScreen(pixels, list.clearColor());
  // The target's rows that the stretch of the shown rows reads: each screen row's filter takes the two
  // target rows around it, so one more row on either side.
  const float toTarget = static_cast<float>(pixels.y) / full.y;
  limitSceneRows({std::max(0, static_cast<int>(std::floor(static_cast<float>(shown.bottom) * toTarget)) - 1),
                  std::min(pixels.y, static_cast<int>(std::ceil(static_cast<float>(shown.top) * toTarget)) + 1)},
                 pixels.x);
  beginScene();
  return true;
}

// A screen opened without a depth buffer (the front end leaves it out when the scene is drawn to its
// own target anyway) still gets a depth-tested scene: through the target, at full size if need be.
void Renderer::learnScreenDepth(GLuint screen) {
  // Earlier errors are not this query's (a few at most: a lost context may report one for ever).
  for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {
  }
  GLint kind = GL_NONE;
  // The default framebuffer names its depth buffer GL_DEPTH, a framebuffer object by attachment point.
  glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, screen == 0 ? GL_DEPTH : GL_DEPTH_ATTACHMENT,
                                        GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &kind);
  // A driver that cannot say is taken to have one, as a screen always had.
  screenHasDepth_ = glGetError() != GL_NO_ERROR || kind != GL_NONE;
  screenDepthKnown_ = true;
  if (!screenHasDepth_) log::info("render: the screen has no depth buffer; the scene is drawn to its own target");
}

// Rows under the interface's opaque bands are left undrawn; a scissor over the whole width says so to
// every pass of the scene. Set after the clear: a whole clear is one command per tile in a software
// driver, a scissored one a drawn quad.
void Renderer::limitSceneRows(ui::RowSpan rows, int width) {
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, rows.bottom, width, rows.top - rows.bottom);
}

// The scaled scene stretched over the rows of the screen that still show it.
void Renderer::presentScene(GLuint screen, glm::ivec2 viewport, ui::RowSpan shown) {
  limitSceneRows(shown, viewport.x);
  sceneTarget_.present(screen, viewport);
}

void Renderer::clearScreen(glm::ivec2 pixels, glm::vec4 clear) {
  glViewport(0, 0, pixels.x, pixels.y);
  glClearColor(clear.x, clear.y, clear.z, 1.0f);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Renderer::beginScene() {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // The camera's view mirrors Z (see Camera::viewMatrix), so outward faces reach the screen clockwise.
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
}

void Renderer::drawStep(RenderStep step, const RenderList& list) {
  switch (step) {
    case RenderStep::Solids:
      return drawSolids(list.solids(), list.view());
    case RenderStep::Liquids:
      return drawLiquids(list.liquids(), list.view());
    case RenderStep::Backdrop:
      return drawBackdrop(list.backdrop());
    case RenderStep::SeeThrough:
      return drawSeeThrough(list.seeThrough(), list.view());
    case RenderStep::Billboards:
      return drawBillboards(list.billboards(), list.view());
    case RenderStep::Interface:
      return drawInterface(list);
  }
}

// Runs of small meshes (the fruit's pieces) go as one draw each; see MeshBatch.
void Renderer::drawSolids(const std::vector<MeshDraw>& draws, const CameraView& view) {
  meshPass_.beginLit(view, lighting_);
  for (const MeshDraw& d : draws) {
    const std::shared_ptr<const Mesh>& mesh = d.renderer->mesh();
    const GpuMesh* gpu = meshes_.get(mesh);
    if (!gpu) continue;
    if (batch_.ready() && MeshBatch::takes(*mesh)) {
      if (!batch_.fits(mesh->vertexCount(), gpu->faceted)) drawBatch();
      batch_.add(*mesh, *gpu, d.world, d.color);
      continue;
    }
    drawBatch();
    meshPass_.drawLit(*gpu, d.world, d.color);
  }
  drawBatch();
}

void Renderer::drawBatch() {
  const MeshBatch::Draw draw = batch_.take();
  if (draw.mesh) meshPass_.drawLit(*draw.mesh, draw.world, draw.color);
}

void Renderer::drawLiquids(const std::vector<LiquidDraw>& draws, const CameraView& view) {
  glDisable(GL_CULL_FACE);
  meshPass_.beginLiquid(view, lighting_);
  for (const LiquidDraw& d : draws) {
    if (const GpuMesh* gpu = meshes_.get(d.renderer->mesh()))
      meshPass_.drawLiquid(*gpu, d.world, d.worldBounds, d.look);
  }
  glEnable(GL_CULL_FACE);
}

void Renderer::drawBackdrop(const Backdrop& backdrop) {
  background_.draw(backdrop.color, backdrop.spread);
  glEnable(GL_CULL_FACE);
}

void Renderer::drawSeeThrough(const std::vector<MeshDraw>& draws, const CameraView& view) {
  blendOver();
  glDepthMask(GL_FALSE);
  meshPass_.beginLit(view, lighting_);
  for (const MeshDraw& d : draws) {
    if (const GpuMesh* gpu = meshes_.get(d.renderer->mesh())) meshPass_.drawLit(*gpu, d.world, d.color);
  }
}

void Renderer::drawBillboards(const std::vector<Billboard>& billboards, const CameraView& view) {
  blendOver();
  billboards_.begin(view.right, view.up);
  for (const Billboard& b : billboards) billboards_.add(b);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  billboards_.draw(view.viewProjection);
}

void Renderer::drawInterface(const RenderList& list) {
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, list.viewport().x, list.viewport().y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  blendOver();
  uiPass_.draw(list.interface(), list.viewport());
  glEnable(GL_DEPTH_TEST);
}

}  // namespace eng::render
