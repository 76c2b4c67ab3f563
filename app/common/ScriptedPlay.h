// The finger of a run nobody plays by hand: the pointer script (--input), the autoplay bot
// (--autoplay, with its --levels and --max-attempts), or neither. Both front ends drive it the same
// way around each frame.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>

#include "app/common/AutoplayBot.h"
#include "app/common/InputScript.h"
#include "app/common/Options.h"

namespace eng {
class Runtime;
}

namespace app {

class ScriptedPlay {
 public:
  enum class Outcome {
    Continue,
    Done,    // the bot passed the levels it was asked for
    Failed,  // the bot gave up on a level (exit code 3)
  };

  // The script of `options`, read now; false, with the reason logged, when it cannot be used.
  bool loadScript(const Options& options);
  // Once the runtime exists (before the first frame).
  void attach(eng::Runtime& runtime, const Options& options);

  // A script or the bot has the pointer: a real mouse or finger is then ignored.
  bool drivesPointer() const { return script_.has_value() || bot_.has_value(); }
  // Before frame `frame` (counted from 1): the script's events for it, then the bot's finger.
  void beforeFrame(long long frame);
  // After the frame: prints a line per level the bot passed and says whether to go on.
  Outcome afterFrame();

 private:
  eng::Runtime* runtime_ = nullptr;
  std::optional<InputScript> script_;
  std::size_t nextEvent_ = 0;
  glm::vec2 pointer_{0.0f, 0.0f};
  std::optional<AutoplayBot> bot_;
  std::optional<int> levels_;
  int maxAttempts_ = 40;
  int levelsPassed_ = 0;
};

}  // namespace app
