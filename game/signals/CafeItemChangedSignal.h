// A café was chosen (a café tile tapped, or the café shown after a coin reward video); the shop panel
// and every café tile listen. The record is passed by reference: listeners copy what they keep.
#pragma once

#include "engine/inject/Signal.h"
#include "game/shop/CafeData.h"

namespace Tarnwick::Signals {

class CafeItemChangedSignal : public eng::inject::Signal<const CafeData&> {};

}  // namespace Tarnwick::Signals
