#include "game/ui/SafeAreaHelper.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Tarnwick::Views {

void SafeAreaHelper::start() { panel = object().getBehaviour<eng::ui::RectTransform>(); }

void SafeAreaHelper::ApplySafeArea() {
  if (!panel) return;
  const eng::ui::Canvas* canvas = eng::ui::Canvas::of(object());
  if (!canvas) return;
  const eng::ui::Screen& screen = canvas->screen();
  const glm::vec4 safe = screen.safeArea;
  const float w = screen.size.x, h = screen.size.y;
  panel->setAnchorMin({safe.x / w, safe.y / h});
  panel->setAnchorMax({(safe.x + safe.z) / w, (safe.y + safe.w) / h});
}

}  // namespace Tarnwick::Views
