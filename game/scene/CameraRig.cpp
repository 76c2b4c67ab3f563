/*
 * Builds the camera as two objects: an animated rig that travels between two positions, and a
 * camera under it that is pitched and shaken. Keeping them apart lets a shake add to the travel
 * instead of overwriting it. The animator's states hold the two moves and the two rests, and the
 * controller on the rig gets the animator that runs them.
 */
#include "game/scene/CameraRig.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Scene.h"
#include "engine/scene3d/Camera.h"
#include "game/gameplay/CameraController.h"
#include "game/gameplay/CameraDownBehaviour.h"
#include "game/gameplay/CameraShake.h"

namespace Tarnwick::Scenes {

namespace {

// The camera's moves: down to the blender after the last fruit, back up after the claim.
std::shared_ptr<eng::AnimatorController> CameraMoves(const SceneLayout& layout) {
  auto controller = std::make_shared<eng::AnimatorController>();
  auto down = std::make_shared<eng::AnimationClip>("CameraDown", layout.cameraMoveSeconds);
  down->curve(eng::AnimationBinding::localPosition())
      .key(0.0f, layout.cameraUp, eng::Ease::InOutSine)
      .key(layout.cameraMoveSeconds, layout.cameraDown);
  auto up = std::make_shared<eng::AnimationClip>("CameraUp", layout.cameraMoveSeconds);
  // The same two positions the other way round, so the climb starts where the descent ended and
  // nothing jumps.
  up->curve(eng::AnimationBinding::localPosition())
      .key(0.0f, layout.cameraDown, eng::Ease::InOutSine)
      .key(layout.cameraMoveSeconds, layout.cameraUp);
  controller->addState("Idle");
  controller->addState("CameraDown", down).addBehaviour(std::make_shared<Behaviours::CameraDownBehaviour>());
  // A rest without a clip or a transition out. No transition leads into CameraDown or CameraUp
  // either, so both moves have to be started through the animator.
  controller->addState("AtBlender");
  controller->addState("CameraUp", up);
  controller->setDefaultState("Idle");
  // The move down is over when its clip ends: leaving the state starts the level end.
  controller->addTransition("CameraDown", "AtBlender").setExitTime(1.0f);
  controller->addTransition("CameraUp", "Idle").setExitTime(1.0f);
  return controller;
}

}  // namespace

CameraRig BuildCameraRig(eng::Scene& scene, const SceneLayout& layout) {
  auto& rig = scene.createObject("CameraRig");
  // The rig has no parent, so this is also the local position the clips write; it matches the
  // start of the move down.
  rig.transform().setPosition(layout.cameraUp);
  auto& rigAnimator = rig.addBehaviour<eng::Animator>();
  rigAnimator.setController(CameraMoves(layout));
  auto& camera = scene.createObject("Camera", &rig);
  auto& lens = camera.addBehaviour<eng::Camera>();
  lens.setClearColor(layout.cameraBackdrop);
  camera.transform().setLocalEulerAngles({layout.cameraPitchDegrees, 0.0f, 0.0f});
  lens.setFramingAspect(layout.framingAspect);
  auto& shake = camera.addBehaviour<Behaviours::CameraShake>();
  shake._maximumTranslationShake = layout.maximumTranslationShake;
  auto& controller = rig.addBehaviour<Views::CameraController>();
  controller.animator = &rigAnimator;
  controller.cameraSpeed = layout.cameraSpeed;
  return {shake, controller};
}

}  // namespace Tarnwick::Scenes
