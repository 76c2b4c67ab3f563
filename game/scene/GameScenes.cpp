#include "game/scene/GameScenes.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Material.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/Mesh.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/scene3d/SpriteRenderer.h"
#include "game/core/GameRoot.h"
#include "game/core/SceneLoader.h"
#include "game/game_flow/GameController.h"
#include "game/gameplay/AudioController.h"
#include "game/gameplay/CameraController.h"
#include "game/gameplay/CameraDownBehaviour.h"
#include "game/gameplay/CameraShake.h"
#include "game/gameplay/KnifeMove.h"
#include "game/gameplay/KnifeTrigger.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/LineIndicator.h"
#include "game/gameplay/ParticleController.h"
#include "game/gameplay/Wobble.h"
#include "game/scene/GameParticles.h"
#include "game/scene/GameTemplates.h"
#include "game/shop/EnvironmentController.h"
#include "game/ui/HudCanvas.h"
#include "game/ui/UIController.h"

namespace Tarnwick::Scenes {

namespace {

eng::SceneObject& Hidden(eng::Scene& scene, const char* name, eng::SceneObject* parent) {
  auto& obj = scene.createObject(name, parent);
  obj.setActive(false);
  return obj;
}

// The HUD lives in game/ui: the canvas, its screens and panels, and the controller's scene fields.
void BuildCanvas(eng::Scene& scene, Views::UIController& ui, const Views::HudPalette& palette) {
  Views::BuildHudCanvas(scene, ui, palette);
}

}  // namespace

void RegisterScenes(eng::Runtime& runtime, std::shared_ptr<const GameContent> content) {
  runtime.registerScene(kStartupScene, "Startup", BuildStartupScene);
  runtime.registerScene(kGameScene, "Game", [content](eng::Scene& scene) { BuildGameScene(scene, *content); });
}

void BuildStartupScene(eng::Scene& scene) { scene.createObject("SceneLoader").addBehaviour<SceneLoader>(); }

namespace {

// The camera's moves: down to the blender after the last fruit, back up after the claim.
std::shared_ptr<eng::AnimatorController> CameraMoves(const SceneLayout& layout) {
  auto controller = std::make_shared<eng::AnimatorController>();
  auto down = std::make_shared<eng::AnimationClip>("CameraDown", layout.cameraMoveSeconds);
  down->curve(eng::AnimationBinding::localPosition())
      .key(0.0f, layout.cameraUp, eng::Ease::InOutSine)
      .key(layout.cameraMoveSeconds, layout.cameraDown);
  auto up = std::make_shared<eng::AnimationClip>("CameraUp", layout.cameraMoveSeconds);
  up->curve(eng::AnimationBinding::localPosition())
      .key(0.0f, layout.cameraDown, eng::Ease::InOutSine)
      .key(layout.cameraMoveSeconds, layout.cameraUp);
  controller->addState("Idle");
  controller->addState("CameraDown", down).addBehaviour(std::make_shared<Behaviours::CameraDownBehaviour>());
  controller->addState("AtBlender");
  controller->addState("CameraUp", up);
  controller->setDefaultState("Idle");
  // The move down is over when its clip ends: leaving the state starts the level end.
  controller->addTransition("CameraDown", "AtBlender").setExitTime(1.0f);
  controller->addTransition("CameraUp", "Idle").setExitTime(1.0f);
  return controller;
}

// The blender shakes while "blend" is on.
std::shared_ptr<eng::AnimatorController> BlenderMoves() {
  auto controller = std::make_shared<eng::AnimatorController>();
  auto blend = std::make_shared<eng::AnimationClip>("blend", 0.2f, true);
  blend->curve(eng::AnimationBinding::localEulerAngles("Jar", 2)).key(0.0f, -2.0f).key(0.1f, 2.0f).key(0.2f, -2.0f);
  controller->addState("Idle");
  controller->addState("Blending", blend);
  controller->setDefaultState("Idle");
  controller->addTransition("Idle", "Blending").whenBool("blend", true);
  controller->addTransition("Blending", "Idle").whenBool("blend", false);
  return controller;
}

// A piece of scenery that is only seen: a mesh and a colour, nothing it collides with.
eng::SceneObject& Prop(eng::Scene& scene, const char* name, eng::SceneObject* parent,
                       std::shared_ptr<const eng::Mesh> mesh, glm::vec4 colour, glm::vec3 position, glm::vec3 scale,
                       glm::vec3 euler = glm::vec3(0.0f)) {
  auto& object = scene.createObject(name, parent);
  object.transform().setLocalPosition(position);
  object.transform().setLocalScale(scale);
  object.transform().setLocalEulerAngles(euler);
  auto material = std::make_shared<eng::Material>(name);
  material->setColor(colour);
  object.addBehaviour<eng::MeshRenderer>(std::move(mesh), material);
  return object;
}

}  // namespace

void BuildGameScene(eng::Scene& scene, const GameContent& content) {
  const SceneLayout& layout = content.gameplay.layout;
  auto box = std::make_shared<const eng::Mesh>(eng::Mesh::box(glm::vec3(1.0f)));
  auto cylinder = std::make_shared<const eng::Mesh>(eng::Mesh::cylinder(0.5f, 1.0f, 32));

  // The composition root comes first: it wakes first, and its context is there when the views wake.
  auto& root = scene.createObject("GameRoot").addBehaviour<GameRoot>();
  root.MoPubConfig = content.moPubConfig;
  root.ColorConfig = content.colorConfig;
  root.LevelConfig = content.levelConfig;
  root.ObstacleConfig = content.obstacleConfig;
  root.TextGradientConfig = content.textGradientConfig;

  auto& physics = scene.system<eng::PhysicsWorld>();
  // Cut pieces fly free of everything: they must not knock the fruit, the knife or each other.
  for (int layer = 0; layer < 32; ++layer) {
    physics.setLayersCollide(kCutPieceLayer, layer, false);
    physics.setLayersCollide(kFruitBodyLayer, layer, false);
  }

  auto& game = scene.createObject("GameController").addBehaviour<Views::GameController>();
  game.PeelCount(layout.peelCount);

  auto& levelObj = scene.createObject("LevelController");
  auto& level = levelObj.addBehaviour<Views::LevelController>();
  level.level = &scene.createObject("Level", &levelObj).transform();
  level.fruitPrefabs = content.fruitPrefabs;
  level.fruitDistance = layout.fruitDistance;
  level.infiniteLevelRange = layout.infiniteLevelRange;
  level.blendTime = layout.blendTime;

  // The glass under the spit catches the insides; its floor and walls are not plain scenery.
  auto& glassObj = scene.createObject("Glass");
  glassObj.transform().setPosition(layout.glass);
  level.glass = &scene.createObject("Contents", &glassObj).transform();
  const glm::vec3 inner = layout.glassInner;
  struct Wall {
    glm::vec3 centre, size;
  };
  for (Wall w : {Wall{{0.0f, -inner.y * 0.5f, 0.0f}, {inner.x, 0.1f, inner.z}},
                 Wall{{-inner.x * 0.5f, 0.0f, 0.0f}, {0.1f, inner.y, inner.z}},
                 Wall{{inner.x * 0.5f, 0.0f, 0.0f}, {0.1f, inner.y, inner.z}},
                 Wall{{0.0f, 0.0f, -inner.z * 0.5f}, {inner.x, inner.y, 0.1f}},
                 Wall{{0.0f, 0.0f, inner.z * 0.5f}, {inner.x, inner.y, 0.1f}}}) {
    auto& wall = scene.createObject("GlassWall", &glassObj);
    wall.setTag("Glass");
    wall.transform().setLocalPosition(w.centre);
    wall.addBehaviour<eng::BoxCollider>().setSize(w.size);
  }
  // The spit the fruits turn on, and the table under everything.
  Prop(scene, "Spit", nullptr, cylinder, {0.55f, 0.55f, 0.6f, 1.0f}, {0.0f, 0.0f, 5.6f}, {0.06f, 12.8f, 0.06f},
       {90.0f, 0.0f, 0.0f});
  Prop(scene, "Table", nullptr, box, {0.42f, 0.52f, 0.68f, 1.0f}, {0.0f, layout.glass.y - inner.y - 0.1f, 4.0f},
       {14.0f, 0.2f, 16.0f});
  auto& floor = scene.createObject("Floor");
  floor.transform().setPosition({0.0f, layout.glass.y - inner.y, 0.0f});
  floor.addBehaviour<eng::BoxCollider>().setSize({40.0f, 0.2f, 40.0f});

  auto& blender = scene.createObject("Blender");
  blender.transform().setPosition(layout.blender);
  auto& blenderAnimator = blender.addBehaviour<eng::Animator>();
  level.blenderAnimator = &blenderAnimator;
  auto& jar = scene.createObject("Jar", &blender);
  Prop(scene, "Base", &blender, cylinder, {0.2f, 0.22f, 0.26f, 1.0f}, {0.0f, -0.85f, 0.0f}, {1.6f, 0.5f, 1.6f});
  Prop(scene, "JarWall", &jar, cylinder, {0.85f, 0.93f, 1.0f, 0.25f}, {0.0f, 0.1f, 0.0f}, {1.45f, 1.5f, 1.45f});
  auto& liquid = scene.createObject("Liquid", &jar);
  liquid.transform().setLocalPosition({0.0f, 0.05f, 0.0f});
  liquid.transform().setLocalScale({1.3f, 1.35f, 1.3f});
  auto liquidMaterial = std::make_shared<eng::Material>("Liquid");
  liquidMaterial->setFloat("_FillAmount", 4.0f);
  liquid.addBehaviour<eng::MeshRenderer>(cylinder, liquidMaterial);
  liquid.addBehaviour<Behaviours::Wobble>();
  level.liquidMaterial = liquidMaterial;
  blenderAnimator.setController(BlenderMoves());  // once the jar it moves exists

  auto& rig = scene.createObject("CameraRig");
  rig.transform().setPosition(layout.cameraUp);
  auto& rigAnimator = rig.addBehaviour<eng::Animator>();
  rigAnimator.setController(CameraMoves(layout));
  auto& camera = scene.createObject("Camera", &rig);
  auto& lens = camera.addBehaviour<eng::Camera>();
  lens.setClearColor({0.78f, 0.92f, 0.88f, 1.0f});
  camera.transform().setLocalEulerAngles({layout.cameraPitchDegrees, 0.0f, 0.0f});
  // Framed for a 9:16 portrait screen; taller phones see more table and sky, never less of the fruit.
  lens.setFramingAspect(9.0f / 16.0f);
  auto& shake = camera.addBehaviour<Behaviours::CameraShake>();
  shake._maximumTranslationShake = layout.maximumTranslationShake;
  auto& cameraController = rig.addBehaviour<Views::CameraController>();
  cameraController.animator = &rigAnimator;
  cameraController.cameraSpeed = layout.cameraSpeed;

  auto& knifeObj = scene.createObject("Knife");
  knifeObj.transform().setPosition(layout.knifeDown);
  auto& trigger = knifeObj.addBehaviour<eng::BoxCollider>();
  trigger.setTrigger(true);
  trigger.setSize(layout.knifeTriggerSize);
  trigger.setCenter(layout.knifeTriggerCenter);
  knifeObj.addBehaviour<eng::RigidBody>().setKinematic(true);
  // The default blade; a knife skin adds its own look under the knife.
  Prop(scene, "Blade", &knifeObj, box, {0.78f, 0.8f, 0.84f, 1.0f}, {0.0f, 0.12f, 0.0f}, {1.1f, 0.22f, 0.04f});
  Prop(scene, "Edge", &knifeObj, box, {0.95f, 0.96f, 0.98f, 1.0f}, {0.0f, 0.0f, 0.0f}, {1.1f, 0.04f, 0.05f});
  Prop(scene, "Handle", &knifeObj, box, {0.35f, 0.2f, 0.12f, 1.0f}, {0.85f, 0.14f, 0.0f}, {0.6f, 0.16f, 0.09f});
  auto& knife = knifeObj.addBehaviour<Views::KnifeMove>();
  knife.triggerCollider = &trigger;
  knife._animationTime = layout.knifeAnimationTime;
  auto& cutter = knifeObj.addBehaviour<Views::KnifeTrigger>();
  cutter._forceMagnitude = layout.forceMagnitude;
  cutter._deviation = layout.deviation;
  cutter.peeledPieces = &scene.createObject("PeeledPieces").transform();
  cutter.deathEffect = &scene.createObject("DeathEffect");

  auto& aim = scene.createObject("AimMark");
  aim.transform().setPosition(layout.aimMark);
  auto& line = aim.addBehaviour<Views::LineIndicator>();
  line.spriteRenderer = &aim.addBehaviour<eng::SpriteRenderer>("aim_mark", glm::vec2(0.3f));
  line.RayHitMask = ~(1u << kCutPieceLayer);
  knife._line = &aim;

  auto& envObj = scene.createObject("Environment");
  auto& env = envObj.addBehaviour<Views::EnvironmentController>();
  env.peelerData = content.peelers;
  env.peelerParent = &knifeObj.transform();
  env._cafeListData = content.cafes;
  env.cafesParent = &scene.createObject("Cafes", &envObj).transform();
  auto& bottoms = scene.createObject("BlenderBottoms", &blender);
  auto& buttons = scene.createObject("BlenderButtons", &blender);
  for (const auto& cafe : content.cafes.Cafes) {
    Hidden(scene, ("Bottom" + std::to_string(cafe.CafeId)).c_str(), &bottoms);
    Hidden(scene, ("Button" + std::to_string(cafe.CafeId)).c_str(), &buttons);
  }
  env.blenderBottomParent = &bottoms.transform();
  env.blenderButtonRoot = &buttons.transform();

  auto& effects = scene.createObject("Effects");
  auto& particles = effects.addBehaviour<Views::ParticleController>();
  particles.timerSet = layout.cutEffectSeconds;
  BuildParticles(scene, effects, particles, layout);

  auto& audioObj = scene.createObject("Audio");
  auto& audio = audioObj.addBehaviour<Views::AudioController>();
  audio.source = &audioObj.addBehaviour<eng::AudioSource>();
  cutter.audioController = &audio;
  cutter.cutSound = &content.sounds.cut;
  cutter.killSound = &content.sounds.kill;
  level.audioController = &audio;
  level.blenderSound = &content.sounds.blender;
  level.frenzySound = &content.sounds.frenzy;
  level.deliSound = &content.sounds.delicious;
  level.claimPanelOpen = &content.sounds.claimPanel;
  level.cashClaim = &content.sounds.cash;

  auto& ui = scene.createObject("Canvas").addBehaviour<Views::UIController>();
  BuildCanvas(scene, ui, content.hudPalette);
  cutter.uiController = &ui;
  game.blendPanel = &Hidden(scene, "BlendPanel", &ui.object()).transform();

  game.levelController = &level;
  game.uiController = &ui;
  game.knifeMove = &knife;
  game.particleController = &particles;
  game.camShake = &shake;
  game.cameraController = &cameraController;
  game.envControl = &env;
  level.cameraController = &cameraController;
  level.uiController = &ui;
  level.camShaker = &shake;
}

}  // namespace Tarnwick::Scenes
