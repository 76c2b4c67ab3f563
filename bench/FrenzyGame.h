// The game scene for benchmarks, booted as the front ends boot it and launched on the first three-fruit
// level of the catalogue, with a way to start a fruit's frenzy: the busiest stretch of play.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/common/GameBoot.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/WallClock.h"
#include "game/game_flow/GameController.h"
#include "game/persistence/SaveFile.h"
#include "game/scene/GameScenes.h"
#include "support/TempFolder.h"

namespace bench {

struct FrenzyGame {
  explicit FrenzyGame(const std::string& name) : folder(name) {}

  testsupport::TempFolder folder;
  std::shared_ptr<Tarnwick::Scenes::GameContent> content =
      std::make_shared<Tarnwick::Scenes::GameContent>(Tarnwick::Scenes::GameContent::Load(TARNWICK_CONTENT_DIR));
  eng::PreferenceStore prefs;
  eng::FixedWallClock clock{1773144000.0};
  // Called on each fresh runtime before the game scene loads (a front end's extra services).
  std::function<void(eng::Runtime&)> beforeLoad;
  // Last, so it goes first.
  std::unique_ptr<app::GameBoot> boot;
  // The runtime of the launch running now.
  eng::Runtime* runtime = nullptr;

  void Launch() {
    Quit();
    const std::filesystem::path& dir = folder.path();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Tarnwick::Views::SaveData record;
    record.firstOpen = true;
    const auto& levels = content->levelConfig->levels;
    for (std::size_t i = 0; i < levels.size(); ++i)
      if (levels[i].level.size() == 3) {
        record.level = static_cast<int>(i);
        break;
      }
    Tarnwick::SaveFile(dir, content->settings.saveLibraryName).Save(record);
    app::GameBootDef def = app::DefaultGameBootDef();
    def.content = content;
    def.dataFolder = dir;
    def.preferences = &prefs;
    def.clock = &clock;
    def.registerScenes = [this](eng::Runtime& runtime, std::shared_ptr<const Tarnwick::Scenes::GameContent> shared) {
      if (beforeLoad) beforeLoad(runtime);
      Tarnwick::Scenes::RegisterScenes(runtime, std::move(shared));
    };
    def.firstScene = Tarnwick::Scenes::kGameScene;
    boot = app::GameBoot::open(def);
    runtime = boot ? &boot->runtime() : nullptr;
  }
  void Quit() {
    runtime = nullptr;
    boot.reset();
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
