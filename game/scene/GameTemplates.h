// Builds the object templates of the peeling play from their designer
// descriptions: a fruit with its peel band, inner pieces and spinner; an
// obstacle with its spinners of bars and blades.
#pragma once

#include <memory>

#include "engine/core/Template.h"
#include "game/core/PhysicsLayers.h"
#include "game/scene/GameplayContent.h"

namespace eng {
class Material;
}

namespace Tarnwick::Scenes {

eng::Template MakeFruitTemplate(const FruitKind& kind, const SceneLayout& layout,
                                std::shared_ptr<eng::Material> obstacleMaterial);
eng::Template MakeObstacleTemplate(const ObstacleSpec& spec, std::shared_ptr<eng::Material> obstacleMaterial);

}  // namespace Tarnwick::Scenes
