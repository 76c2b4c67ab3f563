#include "game/ui/SafeAreaFitter.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/SafeAreaHelper.h"

namespace Tarnwick::Views {

void SafeAreaFitter::Fit() {
  if (!helper) return;
  // The transform the helper takes when it starts, taken now: a panel shown mid-frame starts only in the
  // next one, after it has been drawn once.
  if (!helper->panel) helper->panel = helper->object().getBehaviour<eng::ui::RectTransform>();
  if (!helper->panel) return;
  const eng::ui::Canvas* canvas = eng::ui::Canvas::of(object());
  if (!canvas) return;
  if (fitted_ && canvas->screen() == fittedTo_) return;
  helper->ApplySafeArea();
  fitted_ = true;
  fittedTo_ = canvas->screen();
}

}  // namespace Tarnwick::Views
