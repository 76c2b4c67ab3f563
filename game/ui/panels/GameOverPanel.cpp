/*
 * Builds the game-over screen and leaves it active; no pointer to it is stored here, so other code
 * has to find it by the name GameOver.
 */
#include "game/ui/panels/GameOverPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/ui/UIController.h"
#include "game/ui/UiEffects.h"

namespace Tarnwick::Views {

void BuildGameOver(HudBuilder& hud, eng::SceneObject& safe, const GameOverLayout& layout) {
  UIController& ui = hud.ui;
  auto& over = hud.Node("GameOver", safe);
  auto& title = hud.Placed("Title", over, layout.title.place);
  hud.Styled(hud.Label(title, "", layout.title.fontSize, layout.title.colour), layout.titleOutline, layout.titleShadow);
  hud.Phrase(title, "GameOver");
  hud.PopIn(title, layout.titlePop);
  // The press handler refers to the UI controller without owning it, so the controller must
  // outlive the button.
  auto& restart =
      hud.PillButton("RestartButton", over, layout.restart.pill, "play", "TapToRestart", [&ui] { ui.RestartLevel(); });
  hud.Pulsing(restart, layout.restart.pulse);
}

}  // namespace Tarnwick::Views
