#include "game/scene/GameScenes.h"

#include "engine/anim/Animator.h"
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

void BuildGameScene(eng::Scene& scene, const GameContent& content) {
  // The composition root comes first: it wakes first, and its context is there when the views wake.
  auto& root = scene.createObject("GameRoot").addBehaviour<GameRoot>();
  root.MoPubConfig = content.moPubConfig;
  root.ColorConfig = content.colorConfig;
  root.LevelConfig = content.levelConfig;
  root.ObstacleConfig = content.obstacleConfig;
  root.TextGradientConfig = content.textGradientConfig;

  auto& game = scene.createObject("GameController").addBehaviour<Views::GameController>();

  auto& levelObj = scene.createObject("LevelController");
  auto& level = levelObj.addBehaviour<Views::LevelController>();
  level.level = &scene.createObject("Level", &levelObj).transform();
  level.glass = &scene.createObject("Glass", &levelObj).transform();

  auto& camera = scene.createObject("Camera");
  camera.transform().setPosition({0.0f, 4.5f, -6.0f});
  auto& shake = camera.addBehaviour<Behaviours::CameraShake>();
  shake._maximumTranslationShake = {0.5f, 0.5f, 0.2f};
  auto& cameraController = camera.addBehaviour<Views::CameraController>();
  cameraController.animator = &camera.addBehaviour<eng::Animator>();

  auto& knifeObj = scene.createObject("Knife");
  knifeObj.transform().setPosition({0.0f, 1.25f, 0.0f});
  auto& knife = knifeObj.addBehaviour<Views::KnifeMove>();
  knife._line = &scene.createObject("AimMark");
  knife._line->transform().setPosition({0.0f, 0.05f, 0.0f});

  auto& envObj = scene.createObject("Environment");
  auto& env = envObj.addBehaviour<Views::EnvironmentController>();
  env.peelerData = content.peelers;
  env.peelerParent = &knifeObj.transform();
  env._cafeListData = content.cafes;
  env.cafesParent = &scene.createObject("Cafes", &envObj).transform();
  auto& bottoms = scene.createObject("BlenderBottoms", &envObj);
  auto& buttons = scene.createObject("BlenderButtons", &envObj);
  for (const auto& cafe : content.cafes.Cafes) {
    Hidden(scene, ("Bottom" + std::to_string(cafe.CafeId)).c_str(), &bottoms);
    Hidden(scene, ("Button" + std::to_string(cafe.CafeId)).c_str(), &buttons);
  }
  env.blenderBottomParent = &bottoms.transform();
  env.blenderButtonRoot = &buttons.transform();

  auto& particles = scene.createObject("Effects").addBehaviour<Views::ParticleController>();

  auto& ui = scene.createObject("Canvas").addBehaviour<Views::UIController>();
  BuildCanvas(scene, ui);

  game.levelController = &level;
  game.uiController = &ui;
  game.knifeMove = &knife;
  game.particleController = &particles;
  game.camShake = &shake;
  game.cameraController = &cameraController;
  game.envControl = &env;
  level.cameraController = &cameraController;
  level.uiController = &ui;
}

}  // namespace Tarnwick::Scenes
