#include "game/ui/HudCanvas.h"

#include <filesystem>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/loc/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/ui/CanvasScreens.h"
#include "game/ui/HudLayout.h"
#include "game/ui/UIController.h"

namespace Tarnwick::Views {

namespace {

using eng::SceneObject;
namespace widgets = eng::ui;

// The phrases the texts are translated with, when the front end did not hand the runtime its own.
void EnsurePhrases(eng::Scene& scene, widgets::Canvas& canvas) {
  if (scene.runtime().service<eng::loc::Localization>()) return;
  auto phrases = std::make_shared<eng::loc::Localization>();
  phrases->loadFolder(std::filesystem::path(TARNWICK_CONTENT_DIR) / "phrases");
  phrases->chooseLanguage();
  canvas.setLocalization(std::move(phrases));
}

}  // namespace

void BuildHudCanvas(eng::Scene& scene, UIController& ui, const HudLayout& layout) {
  SceneObject& root = ui.object();
  // First, so every button and panel of the HUD registers with it as it is enabled.
  scene.createObject("EventSystem", &root).addBehaviour<widgets::EventSystem>();
  auto& canvas = root.addBehaviour<widgets::Canvas>();
  EnsurePhrases(scene, canvas);
  HudBuilder hud(scene, ui, canvas, layout.style);

  auto& safe = hud.SafeContent(root);
  BuildMenu(hud, safe, layout.menu);
  BuildBlending(hud, safe, layout.blending);
  BuildGameOver(hud, safe, layout.gameOver);
  BuildProgressBar(hud, safe, layout.progressBar);
  BuildTopBar(hud, safe, layout.topBar);
  BuildScorePops(hud, safe, layout.scorePops);
  BuildClaimPanel(hud, safe, layout.claim);
  BuildBanners(hud, safe, layout.banners);
  BuildRevivePanel(hud, root, layout.revive);
  BuildShopPanel(hud, root, layout.shop);
  BuildSettingsMenu(hud, root, layout.settings);
  ui.randomPreBlenderMessages = {"PreBlend0", "PreBlend1", "PreBlend2"};
  ui.randomPostBlenderMessages = {"PostBlend0", "PostBlend1", "PostBlend2"};

  // Last: the screens it switches must exist for its clips to find them.
  ui.canvasAnim = &root.addBehaviour<eng::Animator>();
  ui.canvasAnim->setUnscaledTime(true);
  ui.canvasAnim->setController(CanvasScreens());
}

}  // namespace Tarnwick::Views
