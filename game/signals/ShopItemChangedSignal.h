// A skin tile was tapped; the payload is the peeler skin's index. The shop panel and every skin tile
// listen.
#pragma once

#include "engine/inject/Signal.h"

namespace Tarnwick::Signals {

class ShopItemChangedSignal : public eng::inject::Signal<int> {};

}  // namespace Tarnwick::Signals
