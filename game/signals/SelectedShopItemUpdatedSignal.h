// Raised by the shop panel after a skin was bought or unlocked by video, so the skin tiles refresh.
#pragma once

#include "engine/inject/Signal.h"

namespace Tarnwick::Signals {

class SelectedShopItemUpdatedSignal : public eng::inject::Signal<> {};

}  // namespace Tarnwick::Signals
