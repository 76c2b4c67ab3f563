// Raised by the shop panel after a café purchase, so the café tiles refresh. The record is passed by
// reference: listeners copy what they keep.
#pragma once

#include "engine/inject/Signal.h"
#include "game/shop/CafeData.h"

namespace Tarnwick::Signals {

class CafeItemUpdatedSignal : public eng::inject::Signal<const CafeData&> {};

}  // namespace Tarnwick::Signals
