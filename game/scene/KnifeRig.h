// The knife: its cutting trigger and kinematic body (the skin in use adds what is seen of it), the moves
// up and down, the cut itself with the parent the cut pieces fly into, and the aim mark that shows where
// it will land.
#pragma once

#include "game/scene/SceneProps.h"

namespace Tarnwick::Views {
class KnifeMove;
class KnifeTrigger;
}  // namespace Tarnwick::Views

namespace Tarnwick::Scenes {

struct KnifeRig {
  eng::SceneObject& knife;  // a knife skin adds its own look under it
  Views::KnifeMove& move;
  Views::KnifeTrigger& cutter;
};

KnifeRig BuildKnifeRig(eng::Scene& scene, const SceneLayout& layout);

}  // namespace Tarnwick::Scenes
