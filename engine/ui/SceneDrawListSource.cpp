#include "engine/ui/SceneDrawListSource.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRegistry.h"

namespace eng::ui {

void SceneDrawListSource::buildDrawList(glm::vec2 screenSize, glm::vec4 safeArea, DrawList& out) {
  Scene* scene = runtime_.activeScene();
  if (!scene) return;
  const auto* registry = scene->findSystem<CanvasRegistry>();
  if (!registry) return;
  std::vector<Canvas*> canvases = registry->items();
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder() < b->sortOrder(); });
  for (Canvas* canvas : canvases) canvas->buildDrawList(screenSize, safeArea, out);
}

}  // namespace eng::ui
