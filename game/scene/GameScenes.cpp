#include "game/scene/GameScenes.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Material.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/Mesh.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/scene3d/SpriteRenderer.h"
#include "game/gameplay/AudioController.h"
#include "game/gameplay/CameraDownBehaviour.h"
#include "game/gameplay/KnifeTrigger.h"
#include "game/gameplay/LineIndicator.h"
#include "game/gameplay/Wobble.h"
#include "game/scene/GameParticles.h"
#include "game/scene/GameTemplates.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameRoot.h"
#include "game/core/SceneLoader.h"
#include "game/game_flow/GameController.h"
#include "game/gameplay/CameraController.h"
#include "game/gameplay/CameraShake.h"
#include "game/gameplay/KnifeMove.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/ParticleController.h"
#include "game/shop/EnvironmentController.h"
#include "game/ui/UIController.h"

namespace Tarnwick::Scenes {

namespace {

eng::SceneObject& Hidden(eng::Scene& scene, const char* name, eng::SceneObject* parent) {
  auto& obj = scene.createObject(name, parent);
  obj.setActive(false);
  return obj;
}

// Three image widgets under one parent: the progress bar's segments and crosses.
eng::SceneObject& ThreeImages(eng::Scene& scene, const char* name, eng::SceneObject* parent, const char* sprite) {
  auto& holder = scene.createObject(name, parent);
  for (int i = 0; i < 3; ++i) scene.createObject(std::string(name) + std::to_string(i), &holder).addBehaviour<eng::ui::Image>(sprite);
  return holder;
}

void BuildCanvas(eng::Scene& scene, Views::UIController& ui) {
  eng::SceneObject& canvas = ui.object();
  ui.canvasAnim = &canvas.addBehaviour<eng::Animator>();
  ui.restartPanel = &Hidden(scene, "RestartPanel", &canvas);
  ui.continueFill = &scene.createObject("ContinueFill", ui.restartPanel).addBehaviour<eng::ui::Image>("ring");
  ui.crossesParent = &ThreeImages(scene, "Crosses", &canvas, "cross");
  ui.fillImagesParent = &ThreeImages(scene, "ProgressFill", &canvas, "segment_fill").transform();
  ui.backImagesParent = &ThreeImages(scene, "ProgressBack", &canvas, "segment_empty").transform();
  ui.filledSprite = "segment_full";
  ui.emptySprite = "segment_empty";
  ui.shopPanel = &Hidden(scene, "ShopPanel", &canvas);
  ui.claimPanel = &Hidden(scene, "ClaimPanel", &canvas);
  ui.juiceText = &scene.createObject("Juice", ui.claimPanel).addBehaviour<eng::ui::Text>();
  ui.cafeBonusCoinText = &scene.createObject("CafeBonus", ui.claimPanel).addBehaviour<eng::ui::Text>();
  ui.totalCoinText = &scene.createObject("Total", ui.claimPanel).addBehaviour<eng::ui::Text>();
  ui.rewardClaimButton = &Hidden(scene, "MultiplyClaim", ui.claimPanel);
  ui.claimMultiplyText = &ui.rewardClaimButton->addBehaviour<eng::ui::LocalizedText>();
  ui.claimMultiplyText->setPhraseKey("ClaimMultiplied");
  ui.frenzyObject = &Hidden(scene, "FrenzyBanner", &canvas);
  ui.frenzyParticleUI = &Hidden(scene, "FrenzyBurst", &canvas);
  ui.deliciousObject = &Hidden(scene, "DeliciousBanner", &canvas);
  ui.nextLevelObject = &Hidden(scene, "NextLevel", &canvas);
  ui.nextLevelLean = &ui.nextLevelObject->addBehaviour<eng::ui::LocalizedText>();
  ui.nextLevelLean->setPhraseKey("NextLevel");
  ui.levelEndObject = &Hidden(scene, "LevelEnd", &canvas);
  auto& pops = scene.createObject("ScorePops", &canvas);
  for (int i = 0; i < 9; ++i) ui.addedScoreTexts.push_back(&Hidden(scene, "Pop", &pops));
  for (int i = 0; i < 3; ++i) ui.fruitAnims.push_back(&ui.fillImagesParent->object().child(i).addBehaviour<eng::Animator>());
  auto& pre = scene.createObject("PreBlender", &canvas).addBehaviour<eng::ui::LocalizedText>();
  auto& post = scene.createObject("PostBlender", &canvas).addBehaviour<eng::ui::LocalizedText>();
  ui.preBlenderLean = &pre;
  ui.postBlenderLean = &post;
  ui.randomPreBlenderMessages = {"PreBlend0", "PreBlend1", "PreBlend2"};
  ui.randomPostBlenderMessages = {"PostBlend0", "PostBlend1", "PostBlend2"};
  ui.coinRewardAdButton = &Hidden(scene, "CoinRewardAdButton", &canvas);
  ui.prizeAnimObject = &Hidden(scene, "Prize", &canvas);
  ui.prizeText = &scene.createObject("PrizeText", ui.prizeAnimObject).addBehaviour<eng::ui::Text>();
  ui.prizeEffect = &Hidden(scene, "PrizeEffect", &canvas);
  ui.settingsMenu = &Hidden(scene, "SettingsMenu", &canvas);
  auto& sound = scene.createObject("SoundSwitch", ui.settingsMenu);
  ui.soundImage = &sound.addBehaviour<eng::ui::Image>("switch");
  ui.soundLean = &sound.addBehaviour<eng::ui::LocalizedText>();
  auto& vib = scene.createObject("VibrationSwitch", ui.settingsMenu);
  ui.vibImage = &vib.addBehaviour<eng::ui::Image>("switch");
  ui.vibLean = &vib.addBehaviour<eng::ui::LocalizedText>();
  ui.moneyText = &scene.createObject("Coins", &canvas).addBehaviour<eng::ui::Text>();
  ui.scoreAnim = &ui.moneyText->object().addBehaviour<eng::Animator>();
  auto& levelText = scene.createObject("LevelCaption", &canvas).addBehaviour<eng::ui::LocalizedText>();
  levelText.setPhraseKey("LevelCaption");
  ui.levelTextLean = &levelText;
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
  blend->curve(eng::AnimationBinding::localEulerAngles("Jar", 2))
      .key(0.0f, -2.0f)
      .key(0.1f, 2.0f)
      .key(0.2f, -2.0f);
  controller->addState("Idle");
  controller->addState("Blending", blend);
  controller->setDefaultState("Idle");
  controller->addTransition("Idle", "Blending").whenBool("blend", true);
  controller->addTransition("Blending", "Idle").whenBool("blend", false);
  return controller;
}

}  // namespace

void BuildGameScene(eng::Scene& scene, const GameContent& content) {
  const SceneLayout& layout = content.gameplay.layout;
  auto box = std::make_shared<const eng::Mesh>(eng::Mesh::box(glm::vec3(1.0f)));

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
  auto& floor = scene.createObject("Floor");
  floor.transform().setPosition({0.0f, layout.glass.y - inner.y, 0.0f});
  floor.addBehaviour<eng::BoxCollider>().setSize({40.0f, 0.2f, 40.0f});

  auto& blender = scene.createObject("Blender");
  blender.transform().setPosition(layout.blender);
  auto& blenderAnimator = blender.addBehaviour<eng::Animator>();
  level.blenderAnimator = &blenderAnimator;
  auto& jar = scene.createObject("Jar", &blender);
  auto& liquid = scene.createObject("Liquid", &jar);
  auto liquidMaterial = std::make_shared<eng::Material>("Liquid");
  liquidMaterial->setFloat("_FillAmount", 4.0f);
  liquid.addBehaviour<eng::MeshRenderer>(box, liquidMaterial);
  liquid.addBehaviour<Behaviours::Wobble>();
  level.liquidMaterial = liquidMaterial;
  blenderAnimator.setController(BlenderMoves());  // once the jar it moves exists

  auto& rig = scene.createObject("CameraRig");
  rig.transform().setPosition(layout.cameraUp);
  auto& rigAnimator = rig.addBehaviour<eng::Animator>();
  rigAnimator.setController(CameraMoves(layout));
  auto& camera = scene.createObject("Camera", &rig);
  camera.addBehaviour<eng::Camera>();
  camera.transform().setLocalEulerAngles({25.0f, 0.0f, 0.0f});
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
  BuildCanvas(scene, ui);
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
