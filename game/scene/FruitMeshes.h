// The meshes of a fruit kind, coloured in their vertices from its look: the body (skin, the flesh
// under the peel band, and the stem, leaf or calyx baked in), one peel piece, and one inner piece.
#pragma once

#include <glm/vec3.hpp>

#include "engine/scene3d/Mesh.h"
#include "game/scene/GameplayContent.h"

namespace Tarnwick::Scenes {

// In the body's own unit space: the body object is scaled to the radius under the peel and the length.
eng::Mesh FruitBodyMesh(const FruitKind& kind);
// Skin outside (local +y), the peel's pale underside on every other face.
eng::Mesh PeelPieceMesh(const FruitKind& kind, glm::vec3 size);
// About as large as a sphere of radius 0.5, the size the inner pieces are scaled from.
eng::Mesh FruitInsideMesh(const FruitKind& kind);

}  // namespace Tarnwick::Scenes
