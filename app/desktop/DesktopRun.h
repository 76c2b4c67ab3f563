// The window front end: the game in an SDL window drawn by the GL ES renderer, with sound and
// rumble, on the real clock. It owns the frame loop: events, pointer, simulate, draw, swap, pace.
#pragma once

#include "app/common/Options.h"
#include "app/desktop/DisplayOptions.h"

namespace app {

class GlWindow;

// Runs the game in `window` as the options say; returns the process exit code.
int runDesktop(const Options& options, const DisplayOptions& display, GlWindow& window);

}  // namespace app
