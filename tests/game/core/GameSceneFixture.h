// A launch of the game for tests, booted as the front ends boot it but with scenes of the test's own:
// the start-up scene (0) and a game scene (1) holding GameRoot and whatever a test adds.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Runtime.h"
#include "engine/inject/Context.h"
#include "game/core/GameRoot.h"
#include "game/core/SceneLoader.h"
#include "game/services/MoPubConfig.h"
#include "support/BootedGameTest.h"

namespace Tarnwick::Testing {

class GameSceneTest : public BootedGameTest {
 protected:
  // 2024-03-25 14:07:09 local time.
  GameSceneTest() : BootedGameTest(1711375629.0) {}

  // A fresh application run; opens the game scene at once, or the start-up scene that loads it.
  void Launch(bool throughStartupScene = false) {
    app::GameBootDef def = BootDef();
    def.registerScenes = [this](eng::Runtime& runtime, const auto&) { RegisterScenes(runtime); };
    def.firstScene = throughStartupScene ? 0 : 1;
    Boot(def);
  }

  void frame(float seconds = 1.0f / 60.0f) { runtime().step(seconds); }
  eng::inject::InjectionBinder& binder() { return GameRoot::Instance->context()->injectionBinder(); }

  std::function<void(eng::Scene&)> beforeRoot;
  std::function<void(eng::Scene&)> afterRoot;
  std::shared_ptr<Services::MoPubConfig> moPubConfig = std::make_shared<Services::MoPubConfig>();

 private:
  void RegisterScenes(eng::Runtime& runtime) {
    runtime.registerScene(0, "startup",
                          [](eng::Scene& s) { s.createObject("SceneLoader").addBehaviour<SceneLoader>(); });
    runtime.registerScene(1, "game", [this](eng::Scene& s) {
      if (beforeRoot) beforeRoot(s);
      auto& object = s.createObject("GameRoot");
      // The designer's asset values are in place before anything wakes.
      object.setActive(false);
      object.addBehaviour<GameRoot>().MoPubConfig = moPubConfig;
      object.setActive(true);
      if (afterRoot) afterRoot(s);
    });
  }
};

}  // namespace Tarnwick::Testing
