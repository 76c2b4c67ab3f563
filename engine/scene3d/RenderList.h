// What one frame draws, gathered from a scene with no GPU at hand: the main camera's view, the
// meshes in the order they are drawn, the backdrop, the camera-facing quads and the interface's draw
// list, with the steps of the frame in their order. A renderer only consumes it (the GL one in the
// window, NullRenderOutput in tests), so what a frame would draw can be checked without a context.
#pragma once

#include <cstddef>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/scene3d/Billboard.h"
#include "engine/scene3d/LiquidLook.h"
#include "engine/scene3d/Mesh.h"
#include "engine/ui/DrawList.h"

namespace eng {

class Camera;
class MeshRenderer;
class Scene;
class SceneObject;
class SpriteRenderer;

struct CameraView {
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::mat4 viewProjection{1.0f};
  glm::vec3 position{0.0f};
  glm::vec3 right{1.0f, 0.0f, 0.0f};  // world space, for quads that face the camera
  glm::vec3 up{0.0f, 1.0f, 0.0f};
};

struct MeshDraw {
  const MeshRenderer* renderer = nullptr;  // its mesh has triangles
  glm::mat4 world{1.0f};
  glm::vec4 color{1.0f};
  float depth = 0.0f;  // distance in front of the camera
  // Distance to the far side of its bounds: solids go in this order, so a wall or a floor, whose far
  // side lies behind everything standing before it, comes after what hides part of it.
  float farDepth = 0.0f;
};

struct LiquidDraw {
  const MeshRenderer* renderer = nullptr;
  glm::mat4 world{1.0f};
  Bounds worldBounds;
  LiquidLook look;
};

struct Backdrop {
  glm::vec4 color{0.0f};  // the camera's clear colour
  float spread = 0.0f;    // how far it fades from that colour, top to bottom
};

// The steps of a frame, in the order a renderer takes them. A step with nothing to draw is left out.
enum class RenderStep : unsigned char {
  Solids,      // opaque meshes, nearest far side first so the depth test spares what lies behind
  Liquids,     // in the order the scene holds them
  Backdrop,    // after the solid scene, at the far plane: only the pixels nothing covers are shaded
  SeeThrough,  // translucent meshes, farthest first, blended
  Billboards,  // sprites, then particles, blended in one batch
  Interface,   // the interface's draw list on top of everything
};

struct RenderSettings {
  glm::vec4 safeAreaInsets{0.0f};  // top, bottom, left, right in pixels (a notch, rounded corners)
  float backdropSpread = 0.18f;    // 0 keeps the backdrop the flat clear colour
};

// How much a list draws, as a renderer reports it.
struct FrameStats {
  std::size_t meshDraws = 0;
  std::size_t triangles = 0;
  std::size_t billboards = 0;
  std::size_t uiBatches = 0;
};

class RenderList {
 public:
  // Seen when there is no camera (a scene that is only interface).
  static constexpr glm::vec4 kNoCameraClear{0.08f, 0.08f, 0.1f, 1.0f};

  // Empties the list and gathers what `scene` shows on a screen of `viewport` pixels through its main
  // camera, with the interface of the runtime's eng::ui::DrawListSource. A screen with no pixels
  // gathers nothing (no steps).
  void build(Scene& scene, glm::ivec2 viewport, const RenderSettings& settings = {});

  glm::ivec2 viewport() const { return viewport_; }
  const std::vector<RenderStep>& steps() const { return steps_; }
  bool has(RenderStep step) const;
  const Camera* camera() const { return camera_; }  // null: nothing of the scene is drawn
  const CameraView& view() const { return view_; }
  glm::vec4 clearColor() const { return clearColor_; }

  const std::vector<MeshDraw>& solids() const { return solids_; }
  const std::vector<LiquidDraw>& liquids() const { return liquids_; }
  const Backdrop& backdrop() const { return backdrop_; }
  const std::vector<MeshDraw>& seeThrough() const { return seeThrough_; }
  const std::vector<Billboard>& billboards() const { return billboards_; }
  // Laid out for this screen; valid while the list lives. Has a step only when a source drew into it.
  const ui::DrawList& interface() const { return interface_; }
  // x, y, width, height of the part of the screen clear of the insets (origin bottom-left).
  glm::vec4 safeArea() const { return safeArea_; }

  FrameStats stats() const;

 private:
  void clear();
  void gatherScene(Scene& scene, const Camera& camera, float backdropSpread);
  void collect(const SceneObject& object);
  void addMesh(const MeshRenderer& mesh, const SceneObject& object);
  void gatherBillboards();
  bool screenHidden() const;
  bool gatherInterface(Scene& scene);

  glm::ivec2 viewport_{0};
  std::vector<RenderStep> steps_;
  const Camera* camera_ = nullptr;
  CameraView view_;
  glm::vec4 clearColor_ = kNoCameraClear;
  glm::vec4 safeArea_{0.0f};
  std::vector<MeshDraw> solids_;
  std::vector<LiquidDraw> liquids_;
  Backdrop backdrop_;
  std::vector<MeshDraw> seeThrough_;
  std::vector<Billboard> billboards_;
  ui::DrawList interface_;
  std::size_t builds_ = 0;  // screens gathered, to say a failing interface once a second at most

  // Found while walking, turned into quads once the walk is over (sprites go before particles).
  std::vector<const SpriteRenderer*> sprites_;
  std::vector<const BillboardSource*> billboardSources_;
};

}  // namespace eng
