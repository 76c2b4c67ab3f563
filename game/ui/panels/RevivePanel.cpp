/*
 * Builds the revive offer hidden under the canvas and leaves the controller two handles: the panel
 * to show and the ring image whose fill can shrink. The video button sits inside the ring, so both
 * move together.
 */
#include "game/ui/panels/RevivePanel.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/game_flow/GameController.h"
#include "game/ui/UIController.h"
#include "game/ui/UiEffects.h"

namespace Tarnwick::Views {

void BuildRevivePanel(HudBuilder& hud, eng::SceneObject& canvas, const ReviveLayout& layout) {
  UIController& ui = hud.ui;
  auto& revive = HudBuilder::Hidden(hud.Node("RestartPanel", canvas));
  auto& dim = hud.Node("Dim", revive);
  // The dim takes taps but has no press, so a tap beside the button does nothing.
  hud.Picture(dim, "white", layout.dim).setRaycastTarget(true);
  auto& safe = hud.SafeContent(revive);
  auto& centre = hud.Placed("Countdown", safe, layout.countdown.place);
  hud.Picture(centre, "ring", layout.countdown.colour);
  auto& ring = hud.Node("ContinueFill", centre);
  // The same ring picture as the track, so whatever the fill gives up shows the track's colour.
  ui.continueFill = &hud.Picture(ring, "ring", layout.countdownFill);
  ui.continueFill->setFill(eng::ui::FillMethod::Radial360, eng::ui::FillOrigin::Top, true);
  // The game controller is looked up at the tap; without one the tap does nothing.
  auto& watch = hud.RoundButton("WatchButton", centre, layout.watch, "video", [] {
    if (GameController* gc = GameController::Instance) gc->AttemptToShowVideoAd();
  });
  // The offer counts down in real seconds while the game runs slowed behind it.
  hud.Pulsing(watch, layout.watchPulse).unscaledTime = true;
  auto& label = hud.Placed("Continue", safe, layout.caption.place);
  hud.HudLabel(label, "", layout.caption.fontSize);
  hud.Phrase(label, "Continue");
  ui.restartPanel = &revive;
}

}  // namespace Tarnwick::Views
