#include "app/web/PageProbe.h"

#include <glm/mat3x3.hpp>
#include <nlohmann/json.hpp>
#include <vector>

#include "app/common/AutoplayBot.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/game_flow/GameController.h"
#include "game/gameplay/ParticleController.h"
#include "game/ui/UIController.h"

namespace app {

namespace {

bool shown(const eng::SceneObject* object) { return object && object->activeInHierarchy(); }

nlohmann::json buttonsOn(const eng::Scene& scene, const PageScreen& screen) {
  nlohmann::json buttons = nlohmann::json::array();
  const glm::vec2 toCss = screen.cssSize / glm::vec2(screen.pixels);
  for (const auto& root : scene.roots()) {
    std::vector<eng::ui::Button*> found;
    root->getBehavioursInChildren<eng::ui::Button>(found);
    for (const eng::ui::Button* button : found) {
      const auto* rect = button->object().getBehaviour<eng::ui::RectTransform>();
      if (!button->isActiveAndEnabled() || !rect || !rect->laidOut()) continue;
      const glm::vec3 centre = rect->toScreen() * glm::vec3(rect->rect().center(), 1.0f);
      buttons.push_back({{"name", button->object().name()},
                         {"x", centre.x * toCss.x},
                         {"y", (static_cast<float>(screen.pixels.y) - centre.y) * toCss.y}});
    }
  }
  return buttons;
}

}  // namespace

std::string probeJson(eng::Runtime& runtime, const PageScreen& screen, int completedSyncs, double frameMs) {
  nlohmann::json out;
  out["syncs"] = completedSyncs;
  out["frameMs"] = frameMs;
  out["pixels"] = {screen.pixels.x, screen.pixels.y};
  eng::Scene* scene = runtime.activeScene();
  out["scene"] = scene ? scene->name() : std::string();
  const auto* gc = Tarnwick::Views::GameController::Instance;
  if (gc && gc->hasStarted()) {
    out["state"] = static_cast<int>(gc->gameState);
    out["level"] = gc->level;
    out["coins"] = gc->coins;
    // The bot looks only while peeling: between fruits the current one may be on its way out.
    out["danger"] = gc->gameState == Tarnwick::GameState::Peeling && AutoplayBot(runtime).ObstacleNearKnife();
    if (const auto* ui = gc->uiController) {
      out["panels"] = {{"claim", shown(ui->claimPanel)},
                       {"restart", shown(ui->restartPanel)},
                       {"shop", shown(ui->shopPanel)},
                       {"settings", shown(ui->settingsMenu)}};
      out["claimReady"] = shown(ui->claimPanel) && ui->totalCoinText && !ui->totalCoinText->text().empty();
    }
    const auto* particles = gc->particleController;
    out["frenzy"] = particles && particles->fever && particles->fever->isEmitting();
  }
  if (scene) out["buttons"] = buttonsOn(*scene, screen);
  return out.dump();
}

}  // namespace app
