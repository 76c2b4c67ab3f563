// Where each peel piece of a fruit kind lies round the spit: on the body's cross-section, turned along
// its surface and as wide as its share of the outline, so the band follows an oval or lobed fruit.
#pragma once

#include "game/scene/GameplayContent.h"

namespace Tarnwick::Scenes {

struct PeelPlace {
  float angle = 0.0f;   // degrees round the spit, 0 = straight up
  float z = 0.0f;       // along the spit
  float radius = 0.6f;  // of the piece's middle from the spit
  float tilt = 0.0f;    // degrees the piece leans from square to the spit, to lie along the surface
  float width = 1.0f;   // times the width of a piece on a round fruit
};

// Piece `index` of ring `ring`, in the order the template builds them.
PeelPlace PeelPieceAt(const FruitKind& kind, int ring, int index);

// The middle of the peel at `angle` radians round the spit: the body's section, a peel's thickness out.
float PeelRadiusAt(const FruitKind& kind, float angle);

}  // namespace Tarnwick::Scenes
