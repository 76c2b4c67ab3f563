#include "game/scene/GameTemplates.h"

#include <cmath>
#include <numbers>

#include "engine/core/Material.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene3d/Mesh.h"
#include "engine/scene3d/MeshRenderer.h"
#include "game/gameplay/Fruit.h"
#include "game/gameplay/FruitInside.h"
#include "game/gameplay/Obstacle.h"
#include "game/gameplay/Rotate.h"
#include "game/scene/FruitMeshes.h"
#include "game/scene/PeelLayout.h"

namespace Tarnwick::Scenes {

namespace {

std::shared_ptr<eng::Material> MakeMaterial(const std::string& name, glm::vec4 colour) {
  auto m = std::make_shared<eng::Material>(name);
  m->setColor(colour);
  return m;
}

void ApplyRotation(Views::Rotate& rotate, const RotationSpec& spec, bool active) {
  rotate.type = spec.type;
  rotate.rotationSpeed = spec.speed;
  rotate.angleToScan = spec.angleToScan;
  rotate.speedChange = spec.speedChange;
  rotate._rotationDirection = spec.direction;
  rotate.isActive = active;
}

// Places `object` at `angle` degrees around the spit (0 = straight up), `radius` out, turned to face out.
void PlaceAround(eng::SceneObject& object, float angleDegrees, float radius, float z) {
  const float a = glm::radians(angleDegrees);
  object.transform().setLocalPosition({radius * std::sin(a), radius * std::cos(a), z});
  object.transform().setLocalEulerAngles({0.0f, 0.0f, -angleDegrees});
}

// What every copy of a fruit kind shares: its meshes, materials and the cut pieces' mass.
struct FruitLooks {
  glm::vec3 pieceSize;
  std::shared_ptr<const eng::Mesh> pieceMesh, bodyMesh, insideMesh;
  std::shared_ptr<eng::Material> peelMaterial, bodyMaterial, insideMaterial;
  float pieceMass;
  std::vector<float> section;
};

// The body's reach at even steps round the spit from the top, for the aim mark's cast onto the flesh.
std::vector<float> SectionSamples(const FruitLook& look) {
  std::vector<float> out(Views::Fruit::kSectionSamples);
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = SectionAt(look, 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(out.size()));
  return out;
}

FruitLooks MakeFruitLooks(const FruitKind& kind, const SceneLayout& layout) {
  const float pieceWidth = 2.0f * std::numbers::pi_v<float> * kind.radius / static_cast<float>(kind.piecesPerRing);
  const glm::vec3 pieceSize{pieceWidth * 0.92f, kind.thickness, kind.ringSpacing * 0.9f};
  // The colours are in the meshes' vertices: the materials only carry them.
  const glm::vec4 white(1.0f);
  return {pieceSize,
          std::make_shared<const eng::Mesh>(PeelPieceMesh(kind, pieceSize)),
          std::make_shared<const eng::Mesh>(FruitBodyMesh(kind)),
          std::make_shared<const eng::Mesh>(FruitInsideMesh(kind)),
          MakeMaterial(kind.name + "Peel", white),
          MakeMaterial(kind.name + "Body", white),
          MakeMaterial(kind.name + "Inside", white),
          layout.pieceMass,
          SectionSamples(kind.look)};
}

// The body: what the aim mark sees as fruit, and what is drawn under the peel.
void FruitBody(eng::SceneObject& root, const FruitKind& kind, const FruitLooks& looks) {
  auto& body = root.scene().createObject("Body", &root);
  body.setTag("Fruit");
  body.setLayer(kFruitBodyLayer);
  body.transform().setLocalScale(
      {2.0f * (kind.radius - kind.thickness), 2.0f * (kind.radius - kind.thickness), kind.length});
  body.addBehaviour<eng::MeshRenderer>(looks.bodyMesh, looks.bodyMaterial);
  body.addBehaviour<eng::BoxCollider>().setSize(glm::vec3(1.4f));
}

eng::SceneObject& FruitPeel(eng::SceneObject& root, const FruitKind& kind, const FruitLooks& looks) {
  auto& peel = root.scene().createObject("Peel", &root);
  for (int ring = 0; ring < kind.rings; ++ring) {
    for (int i = 0; i < kind.piecesPerRing; ++i) {
      auto& piece = root.scene().createObject("Piece", &peel);
      piece.setTag("Peel");
      const PeelPlace place = PeelPieceAt(kind, ring, i);
      PlaceAround(piece, place.angle, place.radius, place.z);
      // Its collider widens with it, so the knife meets the piece where it is drawn.
      if (place.tilt != 0.0f) piece.transform().setLocalEulerAngles({0.0f, 0.0f, place.tilt - place.angle});
      if (place.width != 1.0f) piece.transform().setLocalScale({place.width, 1.0f, 1.0f});
      piece.addBehaviour<eng::MeshRenderer>(looks.pieceMesh, looks.peelMaterial);
      piece.addBehaviour<eng::BoxCollider>().setSize(looks.pieceSize);
      auto& rb = piece.addBehaviour<eng::RigidBody>();
      rb.setKinematic(true);
      rb.setMass(looks.pieceMass);
    }
  }
  return peel;
}

eng::SceneObject& FruitInsides(eng::SceneObject& root, const FruitKind& kind, const FruitLooks& looks) {
  auto& inside = root.scene().createObject("Inside", &root);
  const float core = (kind.radius - kind.thickness) * 0.55f;
  for (int i = 0; i < kind.insidePieces; ++i) {
    auto& part = root.scene().createObject("Segment", &inside);
    part.setTag("Inside");
    PlaceAround(part, 360.0f * static_cast<float>(i) / static_cast<float>(kind.insidePieces), core * 0.6f, 0.0f);
    part.transform().setLocalScale(glm::vec3(core));
    // Not drawn while the body shuts it in (it is shown when it drops into the glass): a software
    // renderer would pay about a tenth of a frenzy frame for the three fruits' hidden segments.
    part.addBehaviour<eng::MeshRenderer>(looks.insideMesh, looks.insideMaterial).setVisible(false);
    part.addBehaviour<eng::BoxCollider>().setSize(glm::vec3(0.8f));
    auto& rb = part.addBehaviour<eng::RigidBody>();
    rb.setKinematic(true);
    rb.setMass(0.3f);
    part.addBehaviour<Behaviours::FruitInside>();
  }
  return inside;
}

}  // namespace

eng::Template MakeFruitTemplate(const FruitKind& kind, const SceneLayout& layout,
                                std::shared_ptr<eng::Material> obstacleMaterial) {
  // Meshes and materials are shared by every copy of the kind.
  const FruitLooks looks = MakeFruitLooks(kind, layout);
  return eng::Template{kind.name, [=](eng::SceneObject& root) {
                         auto& fruit = root.addBehaviour<Views::Fruit>();
                         fruit.bodySection = looks.section;
                         fruit.obstacleMaterial = obstacleMaterial;
                         fruit.rotate = &root.addBehaviour<Views::Rotate>();
                         ApplyRotation(*fruit.rotate, kind.rotation, false);
                         FruitBody(root, kind, looks);
                         fruit.peel = &FruitPeel(root, kind, looks);
                         fruit.inside = &FruitInsides(root, kind, looks);
                       }};
}

eng::Template MakeObstacleTemplate(const ObstacleSpec& spec, std::shared_ptr<eng::Material> obstacleMaterial) {
  auto unitBox = std::make_shared<const eng::Mesh>(eng::Mesh::box(glm::vec3(1.0f)));
  return eng::Template{spec.name, [=](eng::SceneObject& root) {
                         eng::Scene& scene = root.scene();
                         auto& obstacle = root.addBehaviour<Views::Obstacle>();
                         obstacle.rb = &root.addBehaviour<eng::RigidBody>();
                         obstacle.rb->setKinematic(true);
                         obstacle.rb->setMass(2.0f);
                         for (const SpinnerSpec& s : spec.spinners) {
                           auto& spinner = scene.createObject("Spinner", &root);
                           ApplyRotation(spinner.addBehaviour<Views::Rotate>(), s.rotation, true);
                           for (const ObstaclePart& p : s.parts) {
                             auto& arm = scene.createObject(p.blade ? "Blade" : "Bar", &spinner);
                             arm.setTag("Obstacle");
                             PlaceAround(arm, p.angle, p.inner + p.length * 0.5f, 0.0f);
                             // The spinner's start step widens its arms by (1.1, 1, 1.23); the sizes here are before
                             // that.
                             const glm::vec3 size{p.width, p.length, p.blade ? 0.12f : 0.22f};
                             auto& look = scene.createObject("Look", &arm);
                             look.transform().setLocalScale(size);
                             look.addBehaviour<eng::MeshRenderer>(unitBox, obstacleMaterial);
                             auto& collider = arm.addBehaviour<eng::BoxCollider>();
                             collider.setSize(size);
                           }
                         }
                       }};
}

}  // namespace Tarnwick::Scenes
