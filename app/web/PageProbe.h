// What the page's test reads of the game, as JSON: the scene, the game's state, level and coins, the
// panels on show, and where each active button is on the page (CSS pixels from the top-left), so the
// test can find them and press them with real touches. Read-only: asking changes nothing.
#pragma once

#include <string>

#include "app/web/WebPage.h"

namespace eng {
class Runtime;
}

namespace app {

std::string probeJson(eng::Runtime& runtime, const PageScreen& screen, int completedSyncs);

}  // namespace app
