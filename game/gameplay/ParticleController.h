// The scene's particle effects: cut sparks and juice in the fruit's colour,
// the frenzy and blender effects, coin bursts. Effects arrive with the
// particle systems of the gameplay layer; until then this view only registers.
#pragma once

#include "engine/inject/View.h"

namespace Tarnwick::Views {

class ParticleController : public eng::inject::View {};

}  // namespace Tarnwick::Views
