// The particle effects of the game scene: cut sparks and juice, the frenzy,
// the blender's juice and the coin burst, under the particle controller that plays them.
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

struct EffectsRig {
  Views::ParticleController& particles;
};

EffectsRig BuildEffectsRig(eng::Scene& scene, const SceneLayout& layout);

}  // namespace Tarnwick::Scenes
