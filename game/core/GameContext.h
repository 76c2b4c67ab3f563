// The game's injection context: commands are triggered by signals, every service and signal is one
// shared instance, and the start-up signal is dispatched as soon as the context has started.
#pragma once

#include "engine/inject/Context.h"

namespace Tarnwick {

// Starts in its own constructor (final, so no further subclass could miss that start).
class GameContext final : public eng::inject::Context {
 public:
  explicit GameContext(eng::inject::ContextView& view);

 protected:
  // The framework's core components, then the command binder replaced by the signal-driven one.
  void addCoreComponents() override;
  // The framework's mappings, then the game's bindings in their fixed order.
  void mapBindings() override;
  // The context's own start override: the framework has finished; dispatch the start-up signal.
  void onStarted() override;
};

}  // namespace Tarnwick
