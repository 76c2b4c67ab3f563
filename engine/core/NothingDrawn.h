// A mark a front end that never draws (the headless run) hands the runtime as a service:
// runtime.provide<eng::NothingDrawn>(&mark). Behaviours whose whole work is what the player sees
// may then skip it; nothing the game keeps or reports may depend on that work.
#pragma once

namespace eng {

struct NothingDrawn {};

}  // namespace eng
