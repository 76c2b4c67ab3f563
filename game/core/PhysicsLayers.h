// The physics layers of the game scene, one list for the builders that put objects on them, the knife
// that moves a cut piece onto its own layer and the aim mark whose cast looks past it.
#pragma once

namespace Tarnwick {

// The solid body under the peel: seen by the aim mark's cast, but it pushes nothing, so the insides
// it encloses can drop straight down when the fruit is finished.
inline constexpr int kFruitBodyLayer = 8;
// Cut pieces fly free of everything: they must not knock the fruit, the knife or each other.
inline constexpr int kCutPieceLayer = 12;

}  // namespace Tarnwick
