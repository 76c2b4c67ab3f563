// Draws a mesh with a material at its object's transform. Data only: a RenderList gathers these
// for whatever renderer there is; headless runs keep them and draw nothing. Share a mesh between renderers
// freely; share a material only where a change should show on all of them.
#pragma once

#include <memory>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/Material.h"
#include "engine/scene3d/Mesh.h"

namespace eng {

class MeshRenderer : public Behaviour {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material)
      : mesh_(std::move(mesh)), material_(std::move(material)) {}

  const std::shared_ptr<const Mesh>& mesh() const { return mesh_; }
  void setMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }
  const std::shared_ptr<Material>& material() const { return material_; }
  void setMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

  // Hidden renderers keep their place and settings (and keep being animated), they are just not drawn.
  bool visible() const { return visible_; }
  void setVisible(bool visible) { visible_ = visible; }
  // What a front end should draw this frame: visible, enabled, on an active object, with a mesh.
  bool shouldDraw() const { return visible_ && mesh_ && isActiveAndEnabled(); }

  // The mesh's bounds carried into world space (a box round the turned box); empty without a mesh.
  Bounds worldBounds() const;

 private:
  std::shared_ptr<const Mesh> mesh_;
  std::shared_ptr<Material> material_;
  bool visible_ = true;
};

}  // namespace eng
