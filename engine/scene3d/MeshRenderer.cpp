#include "engine/scene3d/MeshRenderer.h"

#include "engine/core/Transform.h"

namespace eng {

Bounds MeshRenderer::worldBounds() const {
  Bounds out;
  if (!mesh_ || mesh_->bounds().empty) return out;
  const Bounds& local = mesh_->bounds();
  const Transform& t = transform();
  for (int corner = 0; corner < 8; ++corner) {
    const glm::vec3 p((corner & 1) ? local.max.x : local.min.x, (corner & 2) ? local.max.y : local.min.y,
                      (corner & 4) ? local.max.z : local.min.z);
    out.encapsulate(t.transformPoint(p));
  }
  return out;
}

}  // namespace eng
