// Builds the game scene's HUD under the UI controller's object: the canvas and its event system, the top
// bar (settings gear, level caption, coin counter), the three-segment progress bar, the score pops and
// banners, the menu, blending, claim, revive and game-over screens, the prize pop-up, the shop panel and the
// settings menu, and fills every scene-set field of the controller. Buttons call the controllers through
// their instances when pressed, so the rest of the scene may be wired after this runs. Each panel is built
// in its own file under game/ui/panels, from its part of the layout.
#pragma once

#include <vector>

#include "engine/ui/SpritePicture.h"

namespace eng {
class Scene;
}

namespace Tarnwick::Views {

class UIController;
struct HudLayout;
struct ShopStock;

// `sprites` are the pictures the scene adds to the interface's own (the shop's icons).
void BuildHudCanvas(eng::Scene& scene, UIController& ui, const HudLayout& layout, const ShopStock& stock,
                    std::vector<eng::ui::SpriteRecipe> sprites);

}  // namespace Tarnwick::Views
