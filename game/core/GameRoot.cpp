#include "game/core/GameRoot.h"

#include "engine/core/Log.h"
#include "game/core/GameContext.h"

namespace Tarnwick {

void GameRoot::awake() {
  Instance = this;
  try {
    setContext(std::make_unique<GameContext>(*this));
  } catch (const eng::inject::BindingError& e) {
    // A wiring mistake; the binder has named it. The scene goes on without injection rather than crash.
    eng::log::error("GameRoot: the game context could not start: {}", e.what());
  }
}

void GameRoot::onDestroy() {
  ContextView::onDestroy();
  if (Instance == this) Instance = nullptr;
}

}  // namespace Tarnwick
