/*
 * Turns the designers' scenery file into data, then a café's data into a template that builds the
 * scenery when it is put in the scene. Loading stops at the first fault, so building does no
 * checks of its own. Meshes are made once for all cafés, while materials are made per template.
 * The template also adds a behaviour that paints the main camera, at once or when one turns up.
 */
#include "game/scene/CafeBackdrops.h"

#include <array>
#include <memory>

#include "engine/content/ContentFile.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Material.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/Mesh.h"
#include "engine/scene3d/MeshRenderer.h"
#include "game/scene/GameplayContent.h"

namespace Tarnwick::Scenes {

namespace {

using eng::content::Document;

// In the order of BackdropShape: the position of a name here is cast to the enum, and the mesh
// list in UnitMesh follows the same order.
constexpr std::array<const char*, 4> kShapeNames = {"box", "cylinder", "sphere", "cone"};

// An optional triple: absent, the piece keeps `fallback`.
glm::vec3 Triple(const Document& doc, const nlohmann::json& piece, const std::string& at, const char* name,
                 glm::vec3 fallback) {
  return piece.contains(name) ? ReadVec3(doc, piece, at, name) : fallback;
}

BackdropShape Shape(const Document& doc, const std::string& at, const std::string& text) {
  // "sphere" matches at i = 2, which is BackdropShape::Sphere. The comparison is exact, so
  // "Sphere" is refused.
  for (std::size_t i = 0; i < kShapeNames.size(); ++i)
    if (text == kShapeNames[i]) return static_cast<BackdropShape>(i);
  // fail() throws, so no value is needed after it.
  doc.fail(at, "'" + text + "' is not one of box, cylinder, sphere, cone");
}

std::shared_ptr<const eng::Mesh> UnitMesh(BackdropShape shape) {
  // Shared by every café: the pieces only scale them.
  static const std::array<std::shared_ptr<const eng::Mesh>, 4> meshes = {
      std::make_shared<const eng::Mesh>(eng::Mesh::box(glm::vec3(1.0f))),
      std::make_shared<const eng::Mesh>(eng::Mesh::cylinder(0.5f, 1.0f, 20)),
      std::make_shared<const eng::Mesh>(eng::Mesh::uvSphere(0.5f, 20, 12)),
      std::make_shared<const eng::Mesh>(eng::Mesh::cone(0.5f, 1.0f, 20))};
  return meshes[static_cast<std::size_t>(shape)];
}

// The camera clears to the wall's colour around the background. A café put in use from the shop
// arrives while the shop rests the camera: the colour then waits for the camera's return.
class WallColour : public eng::Behaviour {
 public:
  explicit WallColour(glm::vec4 colour) : colour_(colour) {}
  // Runs on each enabling, so a café that comes back into use paints the camera again.
  void onEnable() override { waiting_ = !Paint(); }
  void update() override {
    // Stops after the first success: a clear colour set later by other code stays until the next
    // enabling.
    if (waiting_) waiting_ = !Paint();
  }

 private:
  bool Paint() {
    eng::Camera* camera = eng::Camera::findMain(scene());
    if (camera) camera->setClearColor(colour_);
    return camera != nullptr;
  }
  glm::vec4 colour_;
  bool waiting_ = false;
};

}  // namespace

std::map<std::string, CafeBackdrop> LoadCafeBackdrops(const std::filesystem::path& dir) {
  const auto doc = Document::load(dir / "backdrops.json");
  const auto& all = doc.object(doc.root(), "", "backdrops");
  std::map<std::string, CafeBackdrop> backdrops;
  for (const auto& [name, entry] : all.items()) {
    // The path of the entry, passed down so that an error names the exact field.
    const std::string at = Document::join("backdrops", name);
    const auto& list = doc.array(entry, at, "pieces");
    if (list.empty()) doc.fail(Document::join(at, "pieces"), "needs at least one piece");
    CafeBackdrop backdrop;
    backdrop.wall = ReadColour(doc, doc.member(entry, at, "wall"), Document::join(at, "wall"));
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::string pieceAt = Document::index(Document::join(at, "pieces"), i);
      BackdropPiece p;
      p.shape = Shape(doc, Document::join(pieceAt, "shape"), doc.string(list[i], pieceAt, "shape"));
      p.colour = ReadColour(doc, doc.member(list[i], pieceAt, "colour"), Document::join(pieceAt, "colour"));
      p.position = Triple(doc, list[i], pieceAt, "position", glm::vec3(0.0f));
      p.scale = Triple(doc, list[i], pieceAt, "scale", glm::vec3(1.0f));
      // The default is filled in first, so a piece without a scale passes with 1, 1, 1, while [1,
      // 0, 1] is refused.
      if (!(p.scale.x > 0.0f && p.scale.y > 0.0f && p.scale.z > 0.0f))
        doc.fail(Document::join(pieceAt, "scale"), "every size must be greater than 0");
      p.rotation = Triple(doc, list[i], pieceAt, "rotation", glm::vec3(0.0f));
      backdrop.pieces.push_back(p);
    }
    backdrops.emplace(name, std::move(backdrop));
  }
  return backdrops;
}

eng::Template MakeCafeTemplate(const std::string& name, const CafeBackdrop& backdrop) {
  // A material per piece: pieces of one colour could share, but a café has a few dozen and is built once.
  std::vector<std::pair<std::shared_ptr<const eng::Mesh>, std::shared_ptr<eng::Material>>> looks;
  for (const BackdropPiece& p : backdrop.pieces) {
    auto material = std::make_shared<eng::Material>(name);
    material->setColor(p.colour);
    looks.emplace_back(UnitMesh(p.shape), std::move(material));
  }
  // The lambda runs later, perhaps when the backdrop is gone, so it holds copies of the pieces and
  // the wall colour. The copied pointers in looks still lead to the same materials, which all
  // scenery built from this template shares.
  return eng::Template{name, [pieces = backdrop.pieces, looks, wall = backdrop.wall](eng::SceneObject& root) {
                         root.addBehaviour<WallColour>(wall);
                         for (std::size_t i = 0; i < pieces.size(); ++i) {
                           auto& piece = root.scene().createObject("Piece", &root);
                           // Local to the root, so the file's scene positions hold as long as the
                           // root is at the origin.
                           piece.transform().setLocalPosition(pieces[i].position);
                           piece.transform().setLocalScale(pieces[i].scale);
                           piece.transform().setLocalEulerAngles(pieces[i].rotation);
                           // looks was filled in the order of pieces, so index i is the same piece
                           // in both.
                           piece.addBehaviour<eng::MeshRenderer>(looks[i].first, looks[i].second);
                         }
                       }};
}

}  // namespace Tarnwick::Scenes
