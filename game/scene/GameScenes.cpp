/*
 * Builds the game scene in two phases: each rig creates its own objects, then Wire joins the
 * controllers by plain pointers. RegisterScenes gives the runtime one callback for each scene, and
 * the callback for the game scene calls BuildGameScene with the shared content. The phases cannot
 * be mixed, because Wire reads fields of rigs from the whole list. The controllers keep pointers
 * into the content, so it must live as long as the scene.
 */
#include "game/scene/GameScenes.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/game_flow/GameController.h"
#include "game/gameplay/BurstOverElement.h"
#include "game/gameplay/CameraShake.h"
#include "game/gameplay/KnifeTrigger.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/ParticleController.h"
#include "game/gameplay/ParticlesOnShow.h"
#include "game/scene/AudioRig.h"
#include "game/scene/BlenderRig.h"
#include "game/scene/CameraRig.h"
#include "game/scene/EnvironmentRig.h"
#include "game/scene/FlowRig.h"
#include "game/scene/GameParticles.h"
#include "game/scene/GlassRig.h"
#include "game/scene/HudRig.h"
#include "game/scene/KnifeRig.h"
#include "game/scene/ServicesRig.h"
#include "game/scene/StartupScene.h"
#include "game/shop/EnvironmentController.h"
#include "game/shop/ShopPanel.h"
#include "game/ui/UIController.h"

namespace Tarnwick::Scenes {

namespace {

// A short-lived bundle that lets Wire take one argument. BuildGameScene fills it by position, so
// the members and that brace list must keep the same order.
struct Rigs {
  FlowRig flow;
  GlassRig glass;
  BlenderRig blender;
  CameraRig camera;
  KnifeRig knife;
  EnvironmentRig environment;
  EffectsRig effects;
  AudioRig audio;
  HudRig hud;
};

// The controllers reach each other and the rigs through these fields; nothing here creates an object.
void Wire(const Rigs& r, const GameContent& content) {
  // A reference and not a copy: the addresses of these sounds are stored in the controllers below
  // and used long after Wire returns.
  const SoundBank& sounds = content.sounds;
  Views::GameController& game = r.flow.game;
  Views::LevelController& level = r.flow.level;
  Views::KnifeTrigger& cutter = r.knife.cutter;

  game.levelController = &level;
  game.uiController = &r.hud.ui;
  game.knifeMove = &r.knife.move;
  game.particleController = &r.effects.particles;
  game.camShake = &r.camera.shake;
  game.cameraController = &r.camera.controller;
  game.envControl = &r.environment.environment;
  game.blendPanel = &r.hud.blendPanel;
  game.shopColorData = &content.shopColors;
  game._customRatePanel = r.hud.ui.ratePanel;
  game._ratedStars = r.hud.ui.ratedStars;

  level.glass = &r.glass.contents;
  level.blenderAnimator = &r.blender.animator;
  level.liquidMaterial = r.blender.liquid;
  level.cameraController = &r.camera.controller;
  level.uiController = &r.hud.ui;
  level.camShaker = &r.camera.shake;
  level.audioController = &r.audio.audio;
  level.blenderSound = &sounds.blender;
  level.frenzySound = &sounds.frenzy;
  level.deliSound = &sounds.delicious;
  level.claimPanelOpen = &sounds.claimPanel;
  level.cashClaim = &sounds.cash;

  cutter.uiController = &r.hud.ui;
  cutter.audioController = &r.audio.audio;
  cutter.cutSound = &sounds.cut;
  cutter.killSound = &sounds.kill;

  // The prize pop-up is what restarts the coin burst its callers have just sized, and where it is seen.
  if (r.hud.ui.prizeAnimObject) {
    // Both behaviours drive the same coin system. The pointer is copied now, so the effects rig
    // must already have set coinSystem.
    r.hud.ui.prizeAnimObject->addBehaviour<Behaviours::ParticlesOnShow>().systems = {r.effects.particles.coinSystem};
    r.hud.ui.prizeAnimObject->addBehaviour<Behaviours::BurstOverElement>().systems = {r.effects.particles.coinSystem};
  }

  r.environment.environment.peelerParent = &r.knife.knife.transform();

  // Yields null both when there is no shop panel and when the panel lacks the ShopPanel behaviour;
  // the shop's sounds are then left unwired.
  if (auto* shop = r.hud.ui.shopPanel ? r.hud.ui.shopPanel->getBehaviour<Views::Shop::ShopPanel>() : nullptr) {
    shop->audioControl = &r.audio.audio;
    shop->buySound = &sounds.buy;
  }
}

}  // namespace

// Each callback captures the shared pointer by value, so the content stays alive for as long as
// the runtime keeps the callback, even if the caller drops its own pointer.
void RegisterScenes(eng::Runtime& runtime, std::shared_ptr<const GameContent> content) {
  runtime.registerScene(kStartupScene, "Startup",
                        [content](eng::Scene& scene) { BuildStartupScene(scene, content->hudPalette); });
  runtime.registerScene(kGameScene, "Game", [content](eng::Scene& scene) { BuildGameScene(scene, *content); });
}

void BuildGameScene(eng::Scene& scene, const GameContent& content) {
  const SceneLayout& layout = content.gameplay.layout;
  const SceneMeshes meshes = SceneMeshes::Make();
  // In this order: objects wake and step in the order they were made.
  const FlowRig flow = BuildFlowRig(scene, content);
  const GlassRig glass = BuildGlassRig(scene, layout, meshes);
  const BlenderRig blender = BuildBlenderRig(scene, layout, meshes);
  const CameraRig camera = BuildCameraRig(scene, layout);
  const KnifeRig knife = BuildKnifeRig(scene, layout);
  const EnvironmentRig environment = BuildEnvironmentRig(scene, content, blender.blender);
  // Needs two earlier rigs: the camera's transform to carry the coins, and the knife's
  // deathEffect, which is dereferenced here and so must have been set by BuildKnifeRig.
  const EffectsRig effects = BuildEffectsRig(scene, layout, camera.shake.transform(), *knife.cutter.deathEffect);
  const AudioRig audio = BuildAudioRig(scene);
  const HudRig hud = BuildHudRig(scene, content);
  BuildServicesRig(scene);
  // Comes last, when every rig it reads exists.
  Wire({flow, glass, blender, camera, knife, environment, effects, audio, hud}, content);
}

}  // namespace Tarnwick::Scenes
