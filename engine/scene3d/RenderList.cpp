#include "engine/scene3d/RenderList.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <glm/matrix.hpp>
#include <limits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Material.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/scene3d/SpriteRenderer.h"

namespace eng {

namespace {

glm::vec4 safeAreaOf(glm::ivec2 viewport, glm::vec4 insets) {
  const float w = static_cast<float>(viewport.x), h = static_cast<float>(viewport.y);
  const float top = std::clamp(insets.x, 0.0f, h), bottom = std::clamp(insets.y, 0.0f, h - top);
  const float left = std::clamp(insets.z, 0.0f, w), right = std::clamp(insets.w, 0.0f, w - left);
  return {left, bottom, w - left - right, h - top - bottom};
}

CameraView viewOf(const Camera& camera, glm::ivec2 viewport) {
  const float aspect = static_cast<float>(viewport.x) / static_cast<float>(viewport.y);
  CameraView view;
  view.view = camera.viewMatrix();
  view.projection = camera.projectionMatrix(aspect);
  view.viewProjection = view.projection * view.view;
  const Transform& t = camera.transform();
  view.position = t.position();
  view.right = t.right();
  view.up = t.up();
  return view;
}

// The least and the greatest distance in front of the camera of a corner of `local` carried by `toView`
// (model to view space, looking down -Z): per axis, whichever of the two faces lies nearer or farther.
struct DepthRange {
  float nearest, farthest;
};
DepthRange depthRangeOf(const glm::mat4& toView, const Bounds& local) {
  DepthRange range{-toView[3].z, -toView[3].z};
  for (int axis = 0; axis < 3; ++axis) {
    const float along = -toView[axis].z;
    const float a = along * local.min[axis], b = along * local.max[axis];
    range.nearest += std::min(a, b);
    range.farthest += std::max(a, b);
  }
  return range;
}

// Whether the ray from `origin` along `direction` (forwards only) meets the box, by its slabs.
bool rayMeetsBox(glm::vec3 origin, glm::vec3 direction, const Bounds& box) {
  float enter = 0.0f, leave = std::numeric_limits<float>::infinity();
  for (int axis = 0; axis < 3; ++axis) {
    const float o = origin[axis], d = direction[axis];
    if (!std::isfinite(o) || !std::isfinite(d)) return false;
    if (d == 0.0f) {
      if (o < box.min[axis] || o > box.max[axis]) return false;
      continue;
    }
    float t0 = (box.min[axis] - o) / d, t1 = (box.max[axis] - o) / d;
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
  }
  return enter <= leave;
}

}  // namespace

bool RenderList::has(RenderStep step) const { return std::find(steps_.begin(), steps_.end(), step) != steps_.end(); }

void RenderList::clear() {
  steps_.clear();
  camera_ = nullptr;
  view_ = {};
  clearColor_ = kNoCameraClear;
  safeArea_ = glm::vec4(0.0f);
  solids_.clear();
  liquids_.clear();
  backdrop_ = {};
  seeThrough_.clear();
  billboards_.clear();
  interface_.clear();
  sprites_.clear();
  billboardSources_.clear();
}

void RenderList::build(Scene& scene, glm::ivec2 viewport, const RenderSettings& settings) {
  clear();
  viewport_ = viewport;
  if (viewport.x <= 0 || viewport.y <= 0) return;
  ++builds_;
  safeArea_ = safeAreaOf(viewport, settings.safeAreaInsets);
  if (const Camera* camera = Camera::findMain(scene)) gatherScene(scene, *camera, settings.backdropSpread);
  if (gatherInterface(scene)) steps_.push_back(RenderStep::Interface);
}

void RenderList::gatherScene(Scene& scene, const Camera& camera, float backdropSpread) {
  camera_ = &camera;
  view_ = viewOf(camera, viewport_);
  clearColor_ = camera.clearColor();
  for (const auto& root : scene.roots()) collect(*root);
  gatherBillboards();
  std::sort(solids_.begin(), solids_.end(),
            [](const MeshDraw& a, const MeshDraw& b) { return a.farDepth < b.farDepth; });
  std::sort(seeThrough_.begin(), seeThrough_.end(),
            [](const MeshDraw& a, const MeshDraw& b) { return a.depth > b.depth; });
  backdrop_ = {camera.clearColor(), backdropSpread};

  if (!solids_.empty()) steps_.push_back(RenderStep::Solids);
  if (!liquids_.empty()) steps_.push_back(RenderStep::Liquids);
  if (backdrop_.spread > 0.0f && !screenHidden()) steps_.push_back(RenderStep::Backdrop);
  if (!seeThrough_.empty()) steps_.push_back(RenderStep::SeeThrough);
  if (!billboards_.empty()) steps_.push_back(RenderStep::Billboards);
}

void RenderList::collect(const SceneObject& object) {
  if (!object.activeInHierarchy()) return;
  for (const auto& behaviour : object.behaviours()) {
    const Behaviour* b = behaviour.get();
    if (const auto* mesh = dynamic_cast<const MeshRenderer*>(b)) {
      if (mesh->shouldDraw()) addMesh(*mesh, object);
    } else if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(b)) {
      if (sprite->shouldDraw()) sprites_.push_back(sprite);
    } else if (const auto* source = dynamic_cast<const BillboardSource*>(b)) {
      if (source->hasBillboards()) billboardSources_.push_back(source);
    }
  }
  for (const auto& child : object.children()) collect(*child);
}

void RenderList::addMesh(const MeshRenderer& mesh, const SceneObject& object) {
  const Material* material = mesh.material().get();
  const glm::vec4 color = material ? material->color() : glm::vec4(1.0f);
  const bool liquid = material && LiquidLook::isLiquid(*material);
  if (!liquid && color.w <= 0.0f) return;
  if (mesh.mesh()->indices().empty()) return;
  const glm::mat4 world = object.transform().localToWorld();
  if (liquid) {
    liquids_.push_back({&mesh, world, mesh.worldBounds(), LiquidLook::fromMaterial(*material)});
    return;
  }
  const glm::mat4 toView = view_.view * world;
  (color.w < 0.999f ? seeThrough_ : solids_)
      .push_back({&mesh, world, color, -toView[3].z, depthRangeOf(toView, mesh.mesh()->bounds()).farthest});
}

// Whether one opaque box hides all of the screen, so the backdrop behind it would shade nothing: the
// view rays through the screen's four corners all meet it, and it lies wholly between the near and the
// far plane. Its picture is then a convex shape holding the screen's corners, and so the whole screen.
bool RenderList::screenHidden() const {
  const glm::mat4 toWorld = glm::inverse(view_.viewProjection);
  glm::vec3 corners[4];
  for (int i = 0; i < 4; ++i) {
    const glm::vec4 p = toWorld * glm::vec4((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, -1.0f, 1.0f);
    corners[i] = glm::vec3(p) / p.w;
  }
  for (const MeshDraw& d : solids_) {
    const Bounds& box = d.renderer->mesh()->bounds();
    if (!d.renderer->mesh()->fillsBounds() || box.empty) continue;
    const DepthRange depth = depthRangeOf(view_.view * d.world, box);
    if (!(depth.nearest > camera_->nearClip() && depth.farthest < camera_->farClip())) continue;
    // In the box's own space it is axis-aligned; a ray stays a ray.
    const glm::mat4 toLocal = glm::inverse(d.world);
    const glm::vec3 eye(toLocal * glm::vec4(view_.position, 1.0f));
    bool all = true;
    for (const glm::vec3& corner : corners)
      all = all && rayMeetsBox(eye, glm::vec3(toLocal * glm::vec4(corner, 1.0f)) - eye, box);
    if (all) return true;
  }
  return false;
}

void RenderList::gatherBillboards() {
  for (const SpriteRenderer* sprite : sprites_) {
    const Transform& t = sprite->object().transform();
    const glm::vec3 scale = t.lossyScale();
    billboards_.push_back({t.position(), sprite->size() * glm::vec2(std::abs(scale.x), std::abs(scale.y)),
                           sprite->color(), BillboardShape::Ring});
  }
  for (const BillboardSource* source : billboardSources_) source->addBillboards(billboards_);
  std::erase_if(billboards_, [](const Billboard& b) { return !b.visible(); });
}

bool RenderList::gatherInterface(Scene& scene) {
  auto* source = scene.runtime().service<ui::DrawListSource>();
  if (!source) return false;
  try {
    source->buildDrawList(glm::vec2(viewport_), safeArea_, interface_);
  } catch (const std::exception& e) {
    // One bad frame of interface must not take the game down; say it once a second at most.
    if (builds_ % 60 == 1) log::error("render: the interface could not be laid out: {}", e.what());
    interface_.clear();
    return false;
  }
  return true;
}

FrameStats RenderList::stats() const {
  FrameStats stats;
  auto count = [&stats](const MeshRenderer* renderer) {
    ++stats.meshDraws;
    stats.triangles += renderer->mesh()->indices().size() / 3;
  };
  for (const MeshDraw& d : solids_) count(d.renderer);
  for (const LiquidDraw& d : liquids_) count(d.renderer);
  for (const MeshDraw& d : seeThrough_) count(d.renderer);
  stats.billboards = billboards_.size();
  if (has(RenderStep::Interface)) stats.uiBatches = interface_.batches.size();
  return stats;
}

}  // namespace eng
