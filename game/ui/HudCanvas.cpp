#include "game/ui/HudCanvas.h"

#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/SpriteLibrary.h"
#include "game/ui/CanvasScreens.h"
#include "game/ui/GameSprites.h"
#include "game/ui/HudLayout.h"
#include "game/ui/UIController.h"

namespace Tarnwick::Views {

using eng::SceneObject;
namespace widgets = eng::ui;

void BuildHudCanvas(eng::Scene& scene, UIController& ui, const HudLayout& layout, const ShopStock& stock,
                    std::vector<eng::ui::SpriteRecipe> sprites) {
  SceneObject& root = ui.object();
  // First, so every button and panel of the HUD registers with it as it is enabled.
  scene.createObject("EventSystem", &root).addBehaviour<widgets::EventSystem>();
  auto& canvas = root.addBehaviour<widgets::Canvas>();
  AddGameSprites(canvas.sprites());
  canvas.sprites().add(std::move(sprites));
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
  BuildShopPanel(hud, root, layout.shop, stock);
  BuildSettingsMenu(hud, root, layout.settings);
  BuildRatePanel(hud, root, layout.rate);
  BuildAds(hud, root, layout.ads);
  ui.randomPreBlenderMessages = {"PreBlend0", "PreBlend1", "PreBlend2"};
  ui.randomPostBlenderMessages = {"PostBlend0", "PostBlend1", "PostBlend2"};

  // Last: the screens it switches must exist for its clips to find them.
  ui.canvasAnim = &root.addBehaviour<eng::Animator>();
  ui.canvasAnim->setUnscaledTime(true);
  ui.canvasAnim->setController(CanvasScreens());
}

}  // namespace Tarnwick::Views
