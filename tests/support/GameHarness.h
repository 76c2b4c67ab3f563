// The whole game scene for tests, booted from the shipped content as the front ends boot it, opened at
// once (as after the start-up scene's hand-over), with every analytics event it logs kept.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "game/game_flow/GameController.h"
#include "game/persistence/SaveFile.h"
#include "game/scene/GameScenes.h"
#include "game/services/firebase/IFirebaseService.h"
#include "support/BootedGameTest.h"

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

class GameHarness : public BootedGameTest {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  // 2026-03-10 12:00:00 local time.
  GameHarness() : BootedGameTest(1773144000.0) {}

  void SetUp() override {
    BootedGameTest::SetUp();
    saveFile.emplace(dataDir, content->settings.saveLibraryName);
  }

  // One application run: the game scene is built and woken, then `frames` frames are run, so the views
  // have started.
  Views::GameController& Launch(int frames = 1) {
    app::GameBootDef def = BootDef();
    def.firstScene = Scenes::kGameScene;
    Boot(def);
    analytics = std::make_shared<RecordingAnalytics>();
    game().FirebaseService = analytics;
    Frames(frames);
    return game();
  }

  void Frames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) runtime().step(dt);
  }
  Views::GameController& game() { return *Views::GameController::Instance; }
  eng::Time& time() { return runtime().time(); }

  std::shared_ptr<RecordingAnalytics> analytics;
  // The test's own look at the save file the game writes (the same folder and name), also between runs.
  std::optional<SaveFile> saveFile;
};

}  // namespace Tarnwick::Testing
