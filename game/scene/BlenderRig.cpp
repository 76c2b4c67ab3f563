#include "game/scene/BlenderRig.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Material.h"
#include "engine/core/Scene.h"
#include "engine/scene3d/MeshRenderer.h"
#include "game/gameplay/Wobble.h"

namespace Tarnwick::Scenes {

namespace {

// The liquid shader's fill for an empty jar; the level fills it from here while it blends.
constexpr float kEmptyJar = 4.0f;

// The jar swings from side to side while "blend" is on.
std::shared_ptr<eng::AnimatorController> BlenderMoves(const SceneLayout& layout) {
  const float period = layout.blenderShakeSeconds, swing = layout.blenderShakeDegrees;
  auto controller = std::make_shared<eng::AnimatorController>();
  auto blend = std::make_shared<eng::AnimationClip>("blend", period, true);
  blend->curve(eng::AnimationBinding::localEulerAngles("Jar", 2))
      .key(0.0f, -swing)
      .key(period * 0.5f, swing)
      .key(period, -swing);
  controller->addState("Idle");
  controller->addState("Blending", blend);
  controller->setDefaultState("Idle");
  controller->addTransition("Idle", "Blending").whenBool("blend", true);
  controller->addTransition("Blending", "Idle").whenBool("blend", false);
  return controller;
}

}  // namespace

BlenderRig BuildBlenderRig(eng::Scene& scene, const SceneLayout& layout, const SceneMeshes& meshes) {
  auto& blender = scene.createObject("Blender");
  blender.transform().setPosition(layout.blender);
  auto& animator = blender.addBehaviour<eng::Animator>();
  auto& jar = scene.createObject("Jar", &blender);
  // The base under the jar is the café's own: the environment shows the one of the café in use.
  Prop(scene, "JarWall", &jar, meshes.cylinder, layout.jarWall);
  auto& liquid = scene.createObject("Liquid", &jar);
  liquid.transform().setLocalPosition(layout.liquidPosition);
  liquid.transform().setLocalScale(layout.liquidScale);
  auto liquidMaterial = std::make_shared<eng::Material>("Liquid");
  liquidMaterial->setFloat("_FillAmount", kEmptyJar);
  liquid.addBehaviour<eng::MeshRenderer>(meshes.cylinder, liquidMaterial);
  liquid.addBehaviour<Behaviours::Wobble>();
  animator.setController(BlenderMoves(layout));  // once the jar it moves exists
  return {blender, animator, std::move(liquidMaterial)};
}

}  // namespace Tarnwick::Scenes
