// Raised when the remote configuration values are active, so the game controller can read them.
#pragma once

#include "engine/inject/Signal.h"

namespace Tarnwick::Signals {

class RemoteConfigSuccessSignal : public eng::inject::Signal<> {};

}  // namespace Tarnwick::Signals
