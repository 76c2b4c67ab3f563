// The start-up scene (build index 0): the game's name and its turning citrus mark on the interface's
// warm colours, shown while the scene loader waits to hand over to the game scene.
#pragma once

namespace eng {
class Scene;
}

namespace Tarnwick::Views {
struct HudPalette;
}

namespace Tarnwick::Scenes {

void BuildStartupScene(eng::Scene& scene, const Views::HudPalette& palette);

}  // namespace Tarnwick::Scenes
