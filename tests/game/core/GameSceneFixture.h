// A launch of the game for tests: the start-up scene (0) and a game scene (1) holding GameRoot and
// whatever a test adds, on an in-memory preference store and a pinned clock that survive "relaunches".
#pragma once

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <chrono>
#include <functional>
#include <memory>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/inject/Context.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/WallClock.h"
#include "game/core/GameRoot.h"
#include "game/core/SceneLoader.h"
#include "game/persistence/GameUtils.h"
#include "game/services/MoPubConfig.h"

namespace Tarnwick::Testing {

class GameSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::log::setLogger(
        std::make_shared<spdlog::logger>("test", std::make_shared<spdlog::sinks::ostream_sink_st>(log_)));
    GameUtils::Bind(&store_, &clock_);
  }
  void TearDown() override {
    Quit();
    GameUtils::Bind(nullptr, nullptr);
    eng::log::setLogger(std::make_shared<spdlog::logger>("game", std::make_shared<spdlog::sinks::stderr_sink_st>()));
  }

  // A fresh application run; opens the game scene at once, or the start-up scene that loads it.
  void Launch(bool throughStartupScene = false) {
    Quit();
    runtime_ = std::make_unique<eng::Runtime>();
    runtime_->registerScene(0, "startup",
                            [](eng::Scene& s) { s.createObject("SceneLoader").addBehaviour<SceneLoader>(); });
    runtime_->registerScene(1, "game", [this](eng::Scene& s) {
      if (beforeRoot) beforeRoot(s);
      auto& object = s.createObject("GameRoot");
      // The designer's asset values are in place before anything wakes.
      object.setActive(false);
      object.addBehaviour<GameRoot>().MoPubConfig = moPubConfig;
      object.setActive(true);
      if (afterRoot) afterRoot(s);
    });
    runtime_->loadScene(throughStartupScene ? 0 : 1);
  }
  // The application ends: the scene and its context are torn down.
  void Quit() { runtime_.reset(); }

  void frame(float seconds = 1.0f / 60.0f) { runtime_->step(seconds); }
  eng::Runtime& runtime() { return *runtime_; }
  eng::inject::InjectionBinder& binder() { return GameRoot::Instance->context()->injectionBinder(); }

  std::function<void(eng::Scene&)> beforeRoot;
  std::function<void(eng::Scene&)> afterRoot;
  std::shared_ptr<Services::MoPubConfig> moPubConfig = std::make_shared<Services::MoPubConfig>();
  eng::PreferenceStore store_;
  // 2024-03-25 14:07:09 local time.
  eng::FixedWallClock clock_{1711375629.0};
  std::ostringstream log_;
  std::unique_ptr<eng::Runtime> runtime_;
};

}  // namespace Tarnwick::Testing
