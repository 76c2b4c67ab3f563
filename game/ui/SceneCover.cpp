#include "game/ui/SceneCover.h"

#include "engine/scene3d/Camera.h"

namespace Tarnwick::Views {

void SceneCover::onEnable() {
  eng::Camera* camera = eng::Camera::findMain(scene());
  if (!camera) return;
  camera->setEnabled(false);
  resting_ = eng::Ref<eng::Camera>(camera, camera->lifeToken());
}

void SceneCover::onDisable() {
  if (eng::Camera* camera = resting_.get()) camera->setEnabled(true);
  resting_ = {};
}

}  // namespace Tarnwick::Views
