// The pointer-over-interface test, kept apart from the preference helpers because it talks to the UI layer.
#include "engine/ui/EventSystem.h"
#include "game/persistence/GameUtils.h"

bool GameUtils::IsPointerOverUiObject() {
  const eng::ui::EventSystem* events = eng::ui::EventSystem::current();
  return events != nullptr && events->isPointerOverAny();
}
