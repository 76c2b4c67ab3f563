// The game scene for benchmarks, launched on the first three-fruit level of the catalogue, with a
// way to start a fruit's frenzy: the busiest stretch of play.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/WallClock.h"
#include "game/game_flow/GameController.h"
#include "game/persistence/GameUtils.h"
#include "game/persistence/SaveFile.h"
#include "game/scene/GameScenes.h"

namespace bench {

struct FrenzyGame {
  explicit FrenzyGame(const std::string& name) : dir(std::filesystem::temp_directory_path() / name) {}

  std::filesystem::path dir;
  std::shared_ptr<Tarnwick::Scenes::GameContent> content =
      std::make_shared<Tarnwick::Scenes::GameContent>(Tarnwick::Scenes::GameContent::Load(TARNWICK_CONTENT_DIR));
  eng::PreferenceStore prefs;
  eng::FixedWallClock clock{1773144000.0};
  eng::LoggingHaptics haptics;
  std::unique_ptr<Tarnwick::SaveFile> save;
  std::unique_ptr<eng::Runtime> runtime;
  // Called on each fresh runtime before the game scene loads (a front end's extra services).
  std::function<void(eng::Runtime&)> beforeLoad;

  void Launch() {
    runtime.reset();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    save = std::make_unique<Tarnwick::SaveFile>(dir, content->settings.saveLibraryName);
    Tarnwick::Views::SaveData record;
    record.firstOpen = true;
    const auto& levels = content->levelConfig->levels;
    for (std::size_t i = 0; i < levels.size(); ++i)
      if (levels[i].level.size() == 3) {
        record.level = static_cast<int>(i);
        break;
      }
    save->Save(record);
    GameUtils::Bind(&prefs, &clock);
    runtime = std::make_unique<eng::Runtime>();
    runtime->provide<eng::PreferenceStore>(&prefs);
    runtime->provide<Tarnwick::SaveFile>(save.get());
    runtime->provide<eng::Haptics>(&haptics);
    if (beforeLoad) beforeLoad(*runtime);
    Tarnwick::Scenes::RegisterScenes(*runtime, content);
    runtime->loadScene(Tarnwick::Scenes::kGameScene);
  }
  Tarnwick::Views::GameController& gc() { return *Tarnwick::Views::GameController::Instance; }
  void Step() { runtime->step(1.0f / 60.0f); }
  // Runs until a fruit is in play and starts its frenzy; false when the level has no fruit left.
  bool StartFrenzy() {
    using Tarnwick::GameState;
    for (int i = 0; i < 600 && gc().gameState != GameState::Peeling; ++i) Step();
    if (gc().gameState != GameState::Peeling) return false;
    gc().peelCounter = static_cast<int>(0.3f * static_cast<float>(gc().PeelCount()));
    Step();
    return gc().gameState == GameState::Idle;
  }
};

}  // namespace bench
