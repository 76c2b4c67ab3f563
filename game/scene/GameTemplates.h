// Builds the object templates of the peeling play from their designer
// descriptions: a fruit with its peel band, inner pieces and spinner; an
// obstacle with its spinners of bars and blades.
#pragma once

#include <memory>

#include "engine/core/Template.h"
#include "game/scene/GameplayContent.h"

namespace eng {
class Material;
}

namespace Tarnwick::Scenes {

// Physics layers the scene uses.
inline constexpr int kDefaultLayer = 0;
inline constexpr int kCutPieceLayer = 12;
// The solid body under the peel: seen by the aim mark's cast, but it pushes nothing, so the insides
// it encloses can drop straight down when the fruit is finished.
inline constexpr int kFruitBodyLayer = 8;

eng::Template MakeFruitTemplate(const FruitKind& kind, const SceneLayout& layout,
                                std::shared_ptr<eng::Material> obstacleMaterial);
eng::Template MakeObstacleTemplate(const ObstacleSpec& spec, std::shared_ptr<eng::Material> obstacleMaterial);

}  // namespace Tarnwick::Scenes
