#include "game/core/SceneLoader.h"

#include "engine/core/Runtime.h"

namespace Tarnwick {

SceneLoader::SceneLoader() {
  registerInvokable("LoadScene", [this] { LoadScene(); });
}

void SceneLoader::start() { invoke("LoadScene", kDelaySeconds); }

void SceneLoader::LoadScene() { runtime().loadScene(kGameSceneIndex); }

}  // namespace Tarnwick
