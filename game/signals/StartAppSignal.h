// Dispatched once by the game context at the end of its start; its command binding runs the start-up
// command.
#pragma once

#include "engine/inject/Signal.h"

namespace Tarnwick::Signals {

class StartAppSignal : public eng::inject::Signal<> {};

}  // namespace Tarnwick::Signals
