// What the page's test reads of the game, as JSON: the scene, the game's state, level and coins, the
// panels on show, whether an obstacle is about to reach the knife (what the bot lifts its finger
// for), whether the frenzy is on, where each active button is on the page (CSS pixels from the
// top-left, so the test can press them with real touches), the storage writes finished, and the main
// thread's recent time per frame. Read-only: asking changes nothing.
#pragma once

#include <string>

#include "app/web/WebPage.h"

namespace eng {
class Runtime;
}

namespace app {

std::string probeJson(eng::Runtime& runtime, const PageScreen& screen, int completedSyncs, double frameMs);

}  // namespace app
