// Builds the game scene's HUD under the UI controller's object: the canvas and its event system, the top
// bar (settings gear, level caption, coin counter), the three-segment progress bar, the score pops and
// banners, the menu, blending, claim, revive and game-over screens, the prize pop-up, the shop panel and the
// settings menu, and fills every scene-set field of the controller. Buttons call the controllers through
// their instances when pressed, so the rest of the scene may be wired after this runs.
#pragma once

#include "game/ui/HudPalette.h"

namespace eng {
class Scene;
}

namespace Tarnwick::Views {

class UIController;

void BuildHudCanvas(eng::Scene& scene, UIController& ui, const HudPalette& palette);

}  // namespace Tarnwick::Views
