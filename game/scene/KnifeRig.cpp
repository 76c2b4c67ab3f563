#include "game/scene/KnifeRig.h"

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene3d/SpriteRenderer.h"
#include "game/core/PhysicsLayers.h"
#include "game/gameplay/KnifeMove.h"
#include "game/gameplay/KnifeTrigger.h"
#include "game/gameplay/LineIndicator.h"

namespace Tarnwick::Scenes {

namespace {

// Its cast looks past the pieces already cut, which are still falling through the knife's path.
eng::SceneObject& AimMark(eng::Scene& scene, const SceneLayout& layout) {
  auto& aim = scene.createObject("AimMark");
  aim.transform().setPosition(layout.aimMark);
  auto& line = aim.addBehaviour<Views::LineIndicator>();
  line.spriteRenderer = &aim.addBehaviour<eng::SpriteRenderer>("aim_mark", glm::vec2(layout.aimMarkSize));
  line.RayHitMask = ~(1u << kCutPieceLayer);
  return aim;
}

}  // namespace

KnifeRig BuildKnifeRig(eng::Scene& scene, const SceneLayout& layout) {
  auto& knife = scene.createObject("Knife");
  knife.transform().setPosition(layout.knifeDown);
  auto& trigger = knife.addBehaviour<eng::BoxCollider>();
  trigger.setTrigger(true);
  trigger.setSize(layout.knifeTriggerSize);
  trigger.setCenter(layout.knifeTriggerCenter);
  knife.addBehaviour<eng::RigidBody>().setKinematic(true);
  // What the player sees of it is the skin in use, which the environment puts under it at start.

  auto& move = knife.addBehaviour<Views::KnifeMove>();
  move.triggerCollider = &trigger;
  move._animationTime = layout.knifeAnimationTime;
  auto& cutter = knife.addBehaviour<Views::KnifeTrigger>();
  cutter._forceMagnitude = layout.forceMagnitude;
  cutter._deviation = layout.deviation;
  cutter.peeledPieces = &scene.createObject("PeeledPieces").transform();
  cutter.deathEffect = &scene.createObject("DeathEffect");
  move._line = &AimMark(scene, layout);
  return {knife, move, cutter};
}

}  // namespace Tarnwick::Scenes
