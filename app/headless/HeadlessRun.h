// The headless front end: the whole game on a fixed 1/60 s clock with no
// window and no audio device, driven by an optional pointer script.
#pragma once

#include "app/common/Options.h"

namespace app {

// Runs the game as the options say; returns the process exit code.
int runHeadless(const Options& options);

// Prints the record of a save file as JSON on standard output; returns the exit code.
int dumpSave(const std::filesystem::path& file);

}  // namespace app
