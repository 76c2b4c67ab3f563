#include "engine/backends/gles3/Renderer.h"

#include <algorithm>
#include <exception>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Material.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/scene3d/SpriteRenderer.h"

namespace eng::render {

namespace {

// Seen when there is no camera (a scene that is only interface).
constexpr glm::vec4 kNoCameraClear{0.08f, 0.08f, 0.1f, 1.0f};
// Meshes nobody holds any more are handed back every few seconds, not every frame.
constexpr std::size_t kCollectEvery = 300;

const char* glString(GLenum name) {
  const auto* text = reinterpret_cast<const char*>(glGetString(name));
  return text ? text : "?";
}

}  // namespace

glm::vec4 Renderer::safeArea(glm::ivec2 viewport) const {
  const float w = static_cast<float>(viewport.x), h = static_cast<float>(viewport.y);
  const float top = std::clamp(insets_.x, 0.0f, h), bottom = std::clamp(insets_.y, 0.0f, h - top);
  const float left = std::clamp(insets_.z, 0.0f, w), right = std::clamp(insets_.w, 0.0f, w - left);
  return {left, bottom, w - left - right, h - top - bottom};
}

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
  ok = meshPass_.build() && ok;
  ok = billboards_.build() && ok;
  ok = uiPass_.build() && ok;
  if (!ok) log::error("render: some shaders failed to build; what they draw is left out");
  ready_ = true;
  return true;
}

void Renderer::contextLost() {
  meshes_.forget();
  background_.forget();
  meshPass_.forget();
  billboards_.forget();
  uiPass_.forget();
  ready_ = false;
  failed_ = false;
}

void Renderer::releaseGpuResources() {
  if (!ready_) return;
  meshes_.release();
  background_.release();
  meshPass_.release();
  billboards_.release();
  uiPass_.release();
  ready_ = false;
}

void Renderer::render(Scene& scene, glm::ivec2 viewport) {
  stats_ = {};
  if (viewport.x <= 0 || viewport.y <= 0 || !ensureReady()) return;
  ++frame_;
  glViewport(0, 0, viewport.x, viewport.y);
  Camera* camera = Camera::findMain(scene);
  const glm::vec4 clear = camera ? camera->clearColor() : kNoCameraClear;
  glClearColor(clear.x, clear.y, clear.z, 1.0f);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (camera) drawScene(scene, *camera, viewport);
  drawInterface(scene, viewport);
  if (frame_ % kCollectEvery == 0) meshes_.collect();
}

void Renderer::collect(SceneObject& object, const glm::mat4& view) {
  if (!object.activeInHierarchy()) return;
  for (const auto& behaviour : object.behaviours()) {
    Behaviour* b = behaviour.get();
    if (auto* mesh = dynamic_cast<MeshRenderer*>(b)) {
      if (!mesh->shouldDraw()) continue;
      const Material* material = mesh->material().get();
      const glm::vec4 color = material ? material->color() : glm::vec4(1.0f);
      const bool liquid = material && LiquidLook::isLiquid(*material);
      if (!liquid && color.w <= 0.0f) continue;
      const GpuMesh* gpu = meshes_.get(mesh->mesh());
      if (!gpu) continue;
      const glm::mat4 world = object.transform().localToWorld();
      const float depth = -(view * world[3]).z;
      MeshDraw draw{mesh, gpu, world, depth};
      if (liquid)
        liquids_.push_back(draw);
      else if (color.w < 0.999f)
        transparent_.push_back(draw);
      else
        opaque_.push_back(draw);
    } else if (auto* sprite = dynamic_cast<SpriteRenderer*>(b)) {
      if (sprite->shouldDraw()) sprites_.push_back(sprite);
    } else if (auto* particles = dynamic_cast<ParticleSystem*>(b)) {
      // Particles already flying stay visible after the system stops emitting.
      if (particles->particleCount() > 0) particles_.push_back(particles);
    }
  }
  for (const auto& child : object.children()) collect(*child, view);
}

void Renderer::drawScene(Scene& scene, Camera& camera, glm::ivec2 viewport) {
  const float aspect = static_cast<float>(viewport.x) / static_cast<float>(viewport.y);
  ViewInfo view;
  view.view = camera.viewMatrix();
  view.projection = camera.projectionMatrix(aspect);
  view.viewProjection = view.projection * view.view;
  view.cameraPosition = camera.transform().position();

  opaque_.clear();
  transparent_.clear();
  liquids_.clear();
  sprites_.clear();
  particles_.clear();
  for (const auto& root : scene.roots()) collect(*root, view.view);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // The camera's view mirrors Z (see Camera::viewMatrix), so outward faces reach the screen clockwise.
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);

  auto count = [this](const MeshDraw& d) {
    ++stats_.meshDraws;
    stats_.triangles += static_cast<std::size_t>(d.mesh->indexCount / 3);
  };
  // Nearest first: the depth test then skips the shading of whatever lies behind, which on a
  // software rasteriser is most of a frame's cost (a café's back wall sits behind everything).
  std::sort(opaque_.begin(), opaque_.end(), [](const MeshDraw& a, const MeshDraw& b) { return a.depth < b.depth; });
  meshPass_.beginLit(view, lighting_);
  for (const MeshDraw& d : opaque_) {
    const Material* m = d.renderer->material().get();
    meshPass_.drawLit(*d.mesh, d.world, m ? m->color() : glm::vec4(1.0f));
    count(d);
  }

  if (!liquids_.empty()) {
    glDisable(GL_CULL_FACE);
    meshPass_.beginLiquid(view, lighting_);
    for (const MeshDraw& d : liquids_) {
      meshPass_.drawLiquid(*d.mesh, d.world, d.renderer->worldBounds(),
                           LiquidLook::fromMaterial(*d.renderer->material()));
      count(d);
    }
    glEnable(GL_CULL_FACE);
  }

  // The backdrop goes after the solid scene, at the far plane: only the pixels nothing covers are shaded.
  background_.draw(camera.clearColor(), backgroundSpread_);
  glEnable(GL_CULL_FACE);

  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  if (!transparent_.empty()) {
    std::sort(transparent_.begin(), transparent_.end(),
              [](const MeshDraw& a, const MeshDraw& b) { return a.depth > b.depth; });
    glDepthMask(GL_FALSE);
    meshPass_.beginLit(view, lighting_);
    for (const MeshDraw& d : transparent_) {
      meshPass_.drawLit(*d.mesh, d.world, d.renderer->material()->color());
      count(d);
    }
  }

  billboards_.begin(camera.transform().right(), camera.transform().up());
  for (const SpriteRenderer* sprite : sprites_) {
    const Transform& t = sprite->object().transform();
    const glm::vec3 scale = t.lossyScale();
    billboards_.add(t.position(), sprite->size() * glm::vec2(std::abs(scale.x), std::abs(scale.y)), sprite->color(),
                    BillboardShape::Ring);
  }
  for (const ParticleSystem* system : particles_) {
    const bool local = system->settings().simulationSpace == ParticleSpace::Local;
    const glm::mat4 toWorld = local ? system->object().transform().localToWorld() : glm::mat4(1.0f);
    for (const Particle& p : system->particles()) {
      const glm::vec3 at = local ? glm::vec3(toWorld * glm::vec4(p.position, 1.0f)) : p.position;
      billboards_.add(at, glm::vec2(p.size), p.color, BillboardShape::Dot);
    }
  }
  stats_.billboards = billboards_.count();
  if (stats_.billboards > 0) {
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    billboards_.draw(view.viewProjection);
  }
  glDepthMask(GL_TRUE);
}

void Renderer::drawInterface(Scene& scene, glm::ivec2 viewport) {
  auto* source = scene.runtime().service<ui::DrawListSource>();
  if (!source) return;
  drawList_.clear();
  try {
    source->buildDrawList(glm::vec2(viewport), safeArea(viewport), drawList_);
  } catch (const std::exception& e) {
    // One bad frame of interface must not take the game down; say it once a second at most.
    if (frame_ % 60 == 1) log::error("render: the interface could not be laid out: {}", e.what());
    return;
  }
  stats_.uiBatches = drawList_.batches.size();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  uiPass_.draw(drawList_, viewport);
  glEnable(GL_DEPTH_TEST);
}

}  // namespace eng::render
