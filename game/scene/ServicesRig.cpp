#include "game/scene/ServicesRig.h"

#include "engine/core/Scene.h"
#include "game/game_flow/RatePromptSettings.h"
#include "game/sdk_init/AdjustInit.h"
#include "game/sdk_init/FacebookInit.h"
#include "game/services/local_push/ApplicationPauseListener.h"

namespace Tarnwick::Scenes {

ServicesRig BuildServicesRig(eng::Scene& scene) {
  auto& sdks = scene.createObject("Sdks");
  sdks.addBehaviour<FacebookInit>();
  sdks.addBehaviour<AdjustInit>();
  sdks.addBehaviour<FabricInit>();
  auto& pause =
      scene.createObject("ApplicationPauseListener").addBehaviour<Services::LocalPush::ApplicationPauseListener>();
  // The scene's values are a new instance's; the store bundle comes from the build settings.
  auto& rate = scene.createObject("RatePromptSettings").addBehaviour<RatePromptSettings>();
  return {pause, rate};
}

}  // namespace Tarnwick::Scenes
