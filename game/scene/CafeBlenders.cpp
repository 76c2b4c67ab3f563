/*
 * Reads a café's blender look from its content entry and builds the matching base and button as
 * scene objects. The reader refuses bad values, so the builders take the look as given. Both
 * builders get the same place, the base's, and the button works out its own spot and size from it.
 * What they build starts switched off.
 */
#include "game/scene/CafeBlenders.h"

#include <array>
#include <memory>

#include "engine/content/ContentFile.h"
#include "engine/core/Material.h"
#include "engine/core/Scene.h"
#include "engine/scene3d/Mesh.h"
#include "engine/scene3d/MeshRenderer.h"
#include "game/scene/ContentReaders.h"

namespace Tarnwick::Scenes {

namespace {

using eng::content::Document;

// Same order as BlenderBaseShape and the list in BaseMesh: the index found here is cast to the
// enum.
constexpr std::array<const char*, 3> kShapeNames{"round", "square", "dome"};

std::shared_ptr<const eng::Mesh> BaseMesh(BlenderBaseShape shape) {
  static const std::array<std::shared_ptr<const eng::Mesh>, 3> meshes = {
      std::make_shared<const eng::Mesh>(eng::Mesh::cylinder(0.5f, 1.0f, 28)),
      std::make_shared<const eng::Mesh>(eng::Mesh::box(glm::vec3(1.0f))),
      std::make_shared<const eng::Mesh>(eng::Mesh::uvSphere(0.5f, 28, 10, {0.0f, 90.0f}))};
  return meshes[static_cast<std::size_t>(shape)];
}

eng::SceneObject& Piece(eng::SceneObject& parent, const std::string& name, std::shared_ptr<const eng::Mesh> mesh,
                        glm::vec4 colour) {
  auto& o = parent.scene().createObject(name, &parent);
  auto material = std::make_shared<eng::Material>(name);
  material->setColor(colour);
  o.addBehaviour<eng::MeshRenderer>(std::move(mesh), std::move(material));
  return o;
}

}  // namespace

CafeBlenderLook ReadCafeBlender(const Document& doc, const nlohmann::json& cafe, const std::string& at) {
  const std::string here = Document::join(at, "blender");
  const auto& blender = doc.object(cafe, at, "blender");
  RefuseUnknown(doc, blender, here, {"shape", "base", "button"});
  CafeBlenderLook look;
  const std::string shape = doc.string(blender, here, "shape");
  // "dome" stops the search at i = 2; an unknown name runs it to 3, the size of the list, and is
  // refused before the cast.
  std::size_t i = 0;
  while (i < kShapeNames.size() && shape != kShapeNames[i]) ++i;
  if (i == kShapeNames.size())
    doc.fail(Document::join(here, "shape"), "'" + shape + "' is not one of round, square, dome");
  look.shape = static_cast<BlenderBaseShape>(i);
  look.base = ReadColour(doc, doc.member(blender, here, "base"), Document::join(here, "base"));
  look.button = ReadColour(doc, doc.member(blender, here, "button"), Document::join(here, "button"));
  return look;
}

eng::SceneObject& BuildBlenderBase(eng::SceneObject& parent, const std::string& name, const CafeBlenderLook& look,
                                   const PropLook& place) {
  auto& base = Piece(parent, name, BaseMesh(look.shape), look.base);
  base.transform().setLocalPosition(place.position);
  // A dome is the upper half of a sphere: it stands on the base's floor and rises to its full height.
  glm::vec3 scale = place.scale;
  // With a place at y 1.0 and height 0.4, the dome's origin drops to 0.8 and its y scale becomes
  // 0.8. Half a sphere of radius 0.5 then rises 0.4, to 1.2, the top of a drum in the same place.
  if (look.shape == BlenderBaseShape::Dome) {
    base.transform().setLocalPosition(place.position - glm::vec3(0.0f, place.scale.y * 0.5f, 0.0f));
    scale.y *= 2.0f;
  }
  base.transform().setLocalScale(scale);
  base.setActive(false);
  return base;
}

// A round push button on the side of the base that faces the camera.
eng::SceneObject& BuildBlenderButton(eng::SceneObject& parent, const std::string& name, const CafeBlenderLook& look,
                                     const PropLook& place) {
  static const auto disc = std::make_shared<const eng::Mesh>(eng::Mesh::cylinder(0.5f, 1.0f, 20));
  auto& button = Piece(parent, name, disc, look.button);
  const float reach = look.shape == BlenderBaseShape::Dome ? 0.36f : 0.5f;
  button.transform().setLocalPosition(place.position + glm::vec3(0.0f, 0.0f, -place.scale.z * reach));
  // Turns the disc's axis from Y to Z, so the y scale below is its thickness and x and z are its
  // width: a base 0.4 high gets a button 0.22 across.
  button.transform().setLocalEulerAngles({90.0f, 0.0f, 0.0f});
  const float size = place.scale.y * 0.55f;
  button.transform().setLocalScale({size, place.scale.z * 0.08f, size});
  button.setActive(false);
  return button;
}

}  // namespace Tarnwick::Scenes
