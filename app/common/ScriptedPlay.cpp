/*
 * Feeds the runtime's pointer from a script or a bot and decides when the bot's run is over.
 * loadScript() can fail before anything starts; attach() must come before the first frame, because
 * beforeFrame() writes through the runtime it stores.
 */
#include "app/common/ScriptedPlay.h"

#include <iostream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/game_flow/GameController.h"

namespace app {

bool ScriptedPlay::loadScript(const Options& options) {
  if (!options.inputScript) return true;
  std::string error;
  script_ = InputScript::load(*options.inputScript, error);
  if (!script_) {
    eng::log::error("input script: {}", error);
    return false;
  }
  return true;
}

void ScriptedPlay::attach(eng::Runtime& runtime, const Options& options) {
  runtime_ = &runtime;
  levels_ = options.levels;
  maxAttempts_ = options.maxAttempts;
  if (options.autoplay) bot_.emplace(runtime);
}

void ScriptedPlay::beforeFrame(long long frame) {
  // The cursor only moves forward, so an event waits for those listed before it: with frames 5
  // then 3, both are applied at frame 5.
  while (script_ && nextEvent_ < script_->events.size() &&
         script_->events[nextEvent_].frame <= static_cast<std::uint64_t>(frame)) {
    const PointerEvent& e = script_->events[nextEvent_++];
    // A release keeps the last pressed position.
    if (e.down) pointer_ = e.position;
    runtime_->input().setPointer(e.down, pointer_);
  }
  if (bot_) bot_->beforeFrame();
}

ScriptedPlay::Outcome ScriptedPlay::afterFrame() {
  if (!bot_) return Outcome::Continue;
  if (bot_->afterFrame()) {
    std::cout << AutoplayBot::Describe(bot_->lastPassed()) << std::endl;
    if (levels_ && ++levelsPassed_ >= *levels_) return Outcome::Done;
  }
  // With 40 allowed, the run fails once a 41st attempt is counted.
  if (bot_->attemptsOnCurrentLevel() > maxAttempts_) {
    eng::log::error("autoplay: level {} not passed in {} attempts",
                    static_cast<long long>(Tarnwick::Views::GameController::Instance->level) + 1, maxAttempts_);
    return Outcome::Failed;
  }
  return Outcome::Continue;
}

}  // namespace app
