// The whole game scene for tests, built from the shipped content, on an
// in-memory preference store, a pinned wall clock and a save file in a
// temporary folder, all of which survive a "relaunch" like a phone's storage does.
#pragma once

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/WallClock.h"
#include "game/game_flow/GameController.h"
#include "game/persistence/GameUtils.h"
#include "game/persistence/SaveFile.h"
#include "game/scene/GameScenes.h"
#include "game/services/ads/AdNetwork.h"
#include "game/services/firebase/IFirebaseService.h"

namespace Tarnwick::Testing {

// Keeps every analytics event the game logs.
class RecordingAnalytics : public Services::Firebase::IFirebaseService {
 public:
  void Init() override {}
  void LogEvent(const std::string& name, const std::vector<Services::Firebase::Parameter>&) override {
    events.push_back(name);
  }
  int count(const std::string& name) const {
    int n = 0;
    for (const auto& e : events) n += e == name;
    return n;
  }
  std::vector<std::string> events;
};

class RecordingHaptics : public eng::Haptics {
 public:
  void lightImpact() override { ++light; }
  void mediumImpact() override { ++medium; }
  void vibrate() override { ++vibrations; }
  void vibrate(int) override { ++vibrations; }
  int light = 0, medium = 0, vibrations = 0;
};

class GameHarness : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    eng::log::setLogger(
        std::make_shared<spdlog::logger>("test", std::make_shared<spdlog::sinks::ostream_sink_st>(log)));
    dataDir = std::filesystem::temp_directory_path() /
              ("tarnwick-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    content = std::make_shared<Scenes::GameContent>(Scenes::GameContent::Load(TARNWICK_CONTENT_DIR));
    GameUtils::Bind(&prefs, &clock);
  }
  void TearDown() override {
    Quit();
    GameUtils::Bind(nullptr, nullptr);
    std::filesystem::remove_all(dataDir);
    eng::log::setLogger(std::make_shared<spdlog::logger>("game", std::make_shared<spdlog::sinks::stderr_sink_st>()));
  }

  // One application run: the game scene is built and woken, as after the start-up scene's hand-over.
  // `frames` frames are then run, so the views have started.
  Views::GameController& Launch(int frames = 1) {
    Quit();
    saveFile = std::make_unique<SaveFile>(dataDir, content->settings.saveLibraryName);
    runtime = std::make_unique<eng::Runtime>();
    runtime->provide<eng::PreferenceStore>(&prefs);
    runtime->provide<eng::WallClock>(&clock);
    runtime->provide<SaveFile>(saveFile.get());
    runtime->provide<eng::Haptics>(&haptics);
    if (adNetwork) runtime->provide<Services::AdNetwork>(adNetwork);
    Scenes::RegisterScenes(*runtime, content);
    runtime->loadScene(Scenes::kGameScene);
    analytics = std::make_shared<RecordingAnalytics>();
    game().FirebaseService = analytics;
    Frames(frames);
    return game();
  }
  void Quit() { runtime.reset(); }

  void Frames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) runtime->step(dt);
  }
  Views::GameController& game() { return *Views::GameController::Instance; }
  eng::Time& time() { return runtime->time(); }

  std::filesystem::path dataDir;
  std::shared_ptr<Scenes::GameContent> content;
  // The ad network the next Launch hands the game; none: the service's own, where nothing loads.
  Services::AdNetwork* adNetwork = nullptr;
  eng::PreferenceStore prefs;
  // 2026-03-10 12:00:00 local time.
  eng::FixedWallClock clock{1773144000.0};
  RecordingHaptics haptics;
  std::shared_ptr<RecordingAnalytics> analytics;
  std::unique_ptr<SaveFile> saveFile;
  std::unique_ptr<eng::Runtime> runtime;
  std::ostringstream log;
};

}  // namespace Tarnwick::Testing
