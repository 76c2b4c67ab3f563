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

}  // namespace

eng::Template MakeFruitTemplate(const FruitKind& kind, const SceneLayout& layout,
                                std::shared_ptr<eng::Material> obstacleMaterial) {
  // Meshes and materials are shared by every copy of the kind.
  const float pieceWidth = 2.0f * std::numbers::pi_v<float> * kind.radius / static_cast<float>(kind.piecesPerRing);
  const glm::vec3 pieceSize{pieceWidth * 0.92f, kind.thickness, kind.ringSpacing * 0.9f};
  auto pieceMesh = std::make_shared<const eng::Mesh>(eng::Mesh::box(pieceSize));
  auto bodyMesh = std::make_shared<const eng::Mesh>(eng::Mesh::uvSphere(0.5f, 24, 16));
  auto insideMesh = std::make_shared<const eng::Mesh>(eng::Mesh::uvSphere(0.5f, 10, 8));
  auto peelMaterial = MakeMaterial(kind.name + "Peel", kind.peelColor);
  auto bodyMaterial = MakeMaterial(kind.name + "Body", kind.peelColor * glm::vec4(0.85f, 0.85f, 0.85f, 1.0f));
  auto insideMaterial = MakeMaterial(kind.name + "Inside", kind.insideColor);
  const float pieceMass = layout.pieceMass;

  return eng::Template{
      kind.name, [=](eng::SceneObject& root) {
        eng::Scene& scene = root.scene();
        auto& fruit = root.addBehaviour<Views::Fruit>();
        fruit.obstacleMaterial = obstacleMaterial;
        fruit.rotate = &root.addBehaviour<Views::Rotate>();
        ApplyRotation(*fruit.rotate, kind.rotation, false);

        // The body: what the aim mark sees as fruit, and what is drawn under the peel.
        auto& body = scene.createObject("Body", &root);
        body.setTag("Fruit");
        body.setLayer(kFruitBodyLayer);
        body.transform().setLocalScale(
            {2.0f * (kind.radius - kind.thickness), 2.0f * (kind.radius - kind.thickness), kind.length});
        body.addBehaviour<eng::MeshRenderer>(bodyMesh, bodyMaterial);
        body.addBehaviour<eng::BoxCollider>().setSize(glm::vec3(1.4f));

        auto& peel = scene.createObject("Peel", &root);
        fruit.peel = &peel;
        for (int ring = 0; ring < kind.rings; ++ring) {
          const float z =
              (static_cast<float>(ring) - (static_cast<float>(kind.rings) - 1.0f) * 0.5f) * kind.ringSpacing;
          // Alternate rings are offset by half a piece so the band reads as woven.
          const float offset = ring % 2 == 0 ? 0.0f : 180.0f / static_cast<float>(kind.piecesPerRing);
          for (int i = 0; i < kind.piecesPerRing; ++i) {
            auto& piece = scene.createObject("Piece", &peel);
            piece.setTag("Peel");
            PlaceAround(piece, offset + 360.0f * static_cast<float>(i) / static_cast<float>(kind.piecesPerRing),
                        kind.radius, z);
            piece.addBehaviour<eng::MeshRenderer>(pieceMesh, peelMaterial);
            piece.addBehaviour<eng::BoxCollider>().setSize(pieceSize);
            auto& rb = piece.addBehaviour<eng::RigidBody>();
            rb.setKinematic(true);
            rb.setMass(pieceMass);
          }
        }

        auto& inside = scene.createObject("Inside", &root);
        fruit.inside = &inside;
        const float core = (kind.radius - kind.thickness) * 0.55f;
        for (int i = 0; i < kind.insidePieces; ++i) {
          auto& part = scene.createObject("Segment", &inside);
          part.setTag("Inside");
          PlaceAround(part, 360.0f * static_cast<float>(i) / static_cast<float>(kind.insidePieces), core * 0.6f, 0.0f);
          part.transform().setLocalScale(glm::vec3(core));
          part.addBehaviour<eng::MeshRenderer>(insideMesh, insideMaterial);
          part.addBehaviour<eng::BoxCollider>().setSize(glm::vec3(0.8f));
          auto& rb = part.addBehaviour<eng::RigidBody>();
          rb.setKinematic(true);
          rb.setMass(0.3f);
          part.addBehaviour<Behaviours::FruitInside>();
        }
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
