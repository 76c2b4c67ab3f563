// Draws meshes: plain lit surfaces in their material's colour (flat-faced meshes lit per vertex, curved
// ones per pixel), and the blender's liquid, a surface
// filled to a height and cut off above it, with a sloshing top.
#pragma once

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/backends/gles3/GlProgram.h"
#include "engine/backends/gles3/MeshCache.h"
#include "engine/backends/gles3/SceneLighting.h"
#include "engine/scene3d/LiquidLook.h"

namespace eng {
struct Bounds;
struct CameraView;
}  // namespace eng

namespace eng::render {

class MeshPass {
 public:
  // The light's powers are built into the programs; a later light with others rebuilds them.
  bool build(const SceneLighting& light);
  void release();
  void forget();

  // What a mesh's normals are turned by where `world` places it.
  static glm::mat3 normalMatrix(const glm::mat4& world);

  // Before each group of draws: the camera and the light.
  void beginLit(const CameraView& view, const SceneLighting& light);
  void drawLit(const GpuMesh& mesh, const glm::mat4& world, glm::vec4 color);
  void beginLiquid(const CameraView& view, const SceneLighting& light);
  void drawLiquid(const GpuMesh& mesh, const glm::mat4& world, const Bounds& worldBounds, const LiquidLook& look);

 private:
  struct Common {
    GLint model = -1, viewProjection = -1, normalMatrix = -1, cameraPosition = -1;
    GLint keyDirection = -1, keyColor = -1, skyColor = -1, groundColor = -1, rimColor = -1;
    GLint specular = -1;
  };
  static Common locate(const GlProgram& program);
  static void setView(const Common& at, const CameraView& view, const SceneLighting& light);
  static void setModel(const Common& at, const glm::mat4& world);
  void rebuildFor(const SceneLighting& light);

  GlProgram lit_;
  Common litAt_;
  GLint litColor_ = -1;
  GlProgram flat_;
  Common flatAt_;
  GLint flatColor_ = -1;
  GLuint using_ = 0;
  float builtShininess_ = 0.0f, builtRimPower_ = 0.0f;  // the program bound now, so a run of like meshes binds it once
  GlProgram liquid_;
  Common liquidAt_;
  GLint origin_ = -1, surface_ = -1, bottom_ = -1, wobble_ = -1, tint_ = -1, tint2_ = -1, topColor_ = -1, band_ = -1;
};

}  // namespace eng::render
