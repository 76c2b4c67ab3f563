// The particle effects of the game scene: cut sparks and juice, the frenzy,
// the blender's juice and the coin burst, the death effect, under the particle controller that plays them.
#pragma once

#include "game/scene/GameplayContent.h"

namespace eng {
class Scene;
class SceneObject;
class Transform;
}  // namespace eng

namespace Tarnwick::Views {
class ParticleController;
}

namespace Tarnwick::Scenes {

struct EffectsRig {
  Views::ParticleController& particles;
};

// The coin burst rides with `camera`; `deathEffect` (the knife's) gets its flash, sparks and shards.
EffectsRig BuildEffectsRig(eng::Scene& scene, const SceneLayout& layout, eng::Transform& camera,
                           eng::SceneObject& deathEffect);

}  // namespace Tarnwick::Scenes
