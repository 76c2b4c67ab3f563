// A skin's knife in the scene: each piece a mesh of its own, shaded by its material in the vertex
// colours and drawn in its colour. Meshes and materials are made once per skin and shared by every
// knife the template builds.
#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <memory>

#include "engine/core/Material.h"
#include "engine/core/Scene.h"
#include "engine/scene3d/Mesh.h"
#include "engine/scene3d/MeshRenderer.h"
#include "game/scene/SkinKnife.h"

namespace Tarnwick::Scenes {

namespace {

using glm::vec2;
using glm::vec3;

float Cross(vec2 a, vec2 b, vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

bool Inside(vec2 p, vec2 a, vec2 b, vec2 c) {
  return Cross(a, b, p) > 0.0f && Cross(b, c, p) > 0.0f && Cross(c, a, p) > 0.0f;
}

// Ear clipping: any simple outline, turned counter-clockwise, into triangles of its corners.
std::vector<std::uint32_t> Triangulate(const std::vector<vec2>& outline) {
  std::vector<std::uint32_t> left(outline.size()), out;
  for (std::size_t i = 0; i < left.size(); ++i) left[i] = static_cast<std::uint32_t>(i);
  while (left.size() > 3) {
    bool clipped = false;
    for (std::size_t i = 0; i < left.size() && !clipped; ++i) {
      const std::uint32_t a = left[(i + left.size() - 1) % left.size()], b = left[i], c = left[(i + 1) % left.size()];
      if (Cross(outline[a], outline[b], outline[c]) <= 0.0f) continue;
      bool ear = true;
      for (std::uint32_t k : left)
        if (k != a && k != b && k != c && Inside(outline[k], outline[a], outline[b], outline[c])) ear = false;
      if (!ear) continue;
      out.insert(out.end(), {a, b, c});
      left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
    }
    if (!clipped) break;  // not a simple outline: what is left stays open rather than folding over
  }
  if (left.size() == 3) out.insert(out.end(), {left[0], left[1], left[2]});
  return out;
}

// Through the unit depth: both faces cut into triangles of the outline's own corners (so a colour
// worked out per corner, the steel's sheen, spreads across the face), and a wall along each side.
eng::Mesh Extruded(const std::string& name, const std::vector<vec2>& outline) {
  std::vector<vec3> positions, normals;
  std::vector<std::uint32_t> indices;
  const std::vector<std::uint32_t> face = Triangulate(outline);
  for (float z : {-0.5f, 0.5f}) {
    const auto first = static_cast<std::uint32_t>(positions.size());
    for (const vec2& p : outline) {
      positions.push_back({p, z});
      normals.push_back({0.0f, 0.0f, z < 0.0f ? -1.0f : 1.0f});
    }
    for (std::size_t i = 0; i + 2 < face.size(); i += 3) {
      // The front face is seen from -z, where the outline's turn looks reversed.
      if (z < 0.0f)
        indices.insert(indices.end(), {first + face[i], first + face[i + 2], first + face[i + 1]});
      else
        indices.insert(indices.end(), {first + face[i], first + face[i + 1], first + face[i + 2]});
    }
  }
  const auto n = static_cast<std::uint32_t>(outline.size());
  for (std::uint32_t i = 0; i < n; ++i) {
    const vec2 a = outline[i], b = outline[(i + 1) % n];
    const vec2 d = b - a;
    const vec3 out = glm::length(d) > 0.0f ? vec3(glm::normalize(vec2(d.y, -d.x)), 0.0f) : vec3(0.0f, 1.0f, 0.0f);
    const auto first = static_cast<std::uint32_t>(positions.size());
    for (const vec3& p : {vec3(a, -0.5f), vec3(b, -0.5f), vec3(b, 0.5f), vec3(a, 0.5f)}) {
      positions.push_back(p);
      normals.push_back(out);
    }
    indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
  }
  return eng::Mesh(name, std::move(positions), std::move(normals), std::move(indices));
}

eng::Mesh Shape(const std::string& name, const KnifePiece& piece) {
  switch (piece.form) {
    case PieceForm::Outline:
      return Extruded(name, piece.outline);
    case PieceForm::Cylinder:
      return eng::Mesh::cylinder(0.5f, 1.0f, 20);
    case PieceForm::Sphere:
      return eng::Mesh::uvSphere(0.5f, 20, 12);
    case PieceForm::Cone:
      return eng::Mesh::cone(0.5f, 1.0f, 20);
    case PieceForm::Box:
      break;
  }
  return eng::Mesh::box();
}

std::shared_ptr<const eng::Mesh> ShadedMesh(const std::string& name, const KnifePiece& piece) {
  eng::Mesh shape = Shape(name, piece);
  std::vector<glm::vec4> colours;
  for (std::size_t i = 0; i < shape.positions().size(); ++i) {
    const glm::vec3 n = shape.normals()[i], at = shape.positions()[i] * piece.scale;
    glm::vec4 shade = MaterialShade(piece.material, n, at);
    // Seen from the front, steel darkens toward the spine and brightens toward the edge, as a brushed
    // blade does under a lamp above it.
    if (piece.material == KnifeMaterial::Steel && std::fabs(n.z) > 0.5f)
      shade *= glm::vec4(glm::vec3(std::clamp(0.95f - 2.2f * at.y, 0.62f, 1.3f) / (0.72f + 0.5f * 0.5f)), 1.0f);
    colours.push_back(shade);
  }
  return std::make_shared<const eng::Mesh>(name, shape.positions(), shape.normals(), shape.indices(),
                                           std::move(colours));
}

struct PieceLook {
  std::shared_ptr<const eng::Mesh> mesh;
  std::shared_ptr<eng::Material> material;
};

}  // namespace

eng::Template MakeSkinKnife(const std::string& name, const SkinLook& look, const KnifeSizes& sizes) {
  const std::vector<KnifePiece> pieces = KnifePieces(look, sizes);
  std::vector<PieceLook> looks;
  for (const KnifePiece& piece : pieces) {
    auto material = std::make_shared<eng::Material>(name);
    material->setColor(piece.colour);
    looks.push_back({ShadedMesh(name, piece), std::move(material)});
  }
  return eng::Template{name, [pieces, looks](eng::SceneObject& root) {
                         for (std::size_t i = 0; i < pieces.size(); ++i) {
                           auto& part = root.scene().createObject("Piece", &root);
                           part.transform().setLocalPosition(pieces[i].position);
                           part.transform().setLocalScale(pieces[i].scale);
                           part.transform().setLocalEulerAngles(pieces[i].rotation);
                           part.addBehaviour<eng::MeshRenderer>(looks[i].mesh, looks[i].material);
                         }
                       }};
}

}  // namespace Tarnwick::Scenes
