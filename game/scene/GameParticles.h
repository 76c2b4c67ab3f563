// The particle effects of the game scene: cut sparks and juice, the frenzy,
// the blender's juice and the coin burst.
#pragma once

#include "game/scene/GameplayContent.h"

namespace eng {
class Scene;
class SceneObject;
}  // namespace eng

namespace Tarnwick::Views {
class ParticleController;
}

namespace Tarnwick::Scenes {

void BuildParticles(eng::Scene& scene, eng::SceneObject& parent, Views::ParticleController& controller,
                    const SceneLayout& layout);

}  // namespace Tarnwick::Scenes
