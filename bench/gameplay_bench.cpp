// The busiest frame of play: a frenzy on a three-fruit level (180 peel pieces on the spit, cut
// pieces flying, particles, the physics step). Goal: at most 0.5 ms median.
#include <benchmark/benchmark.h>
#include <spdlog/sinks/null_sink.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/WallClock.h"
#include "game/game_flow/GameController.h"
#include "game/gameplay/LevelController.h"
#include "game/persistence/GameUtils.h"
#include "game/persistence/SaveFile.h"
#include "game/scene/GameScenes.h"

namespace {

using Tarnwick::GameState;
using Tarnwick::Views::GameController;

struct Game {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "tarnwick-gameplay-bench";
  std::shared_ptr<Tarnwick::Scenes::GameContent> content =
      std::make_shared<Tarnwick::Scenes::GameContent>(Tarnwick::Scenes::GameContent::Load(TARNWICK_CONTENT_DIR));
  eng::PreferenceStore prefs;
  eng::FixedWallClock clock{1773144000.0};
  eng::LoggingHaptics haptics;
  std::unique_ptr<Tarnwick::SaveFile> save;
  std::unique_ptr<eng::Runtime> runtime;

  // A fresh launch on the first three-fruit level of the catalogue.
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
    Tarnwick::Scenes::RegisterScenes(*runtime, content);
    runtime->loadScene(Tarnwick::Scenes::kGameScene);
  }
  GameController& gc() { return *GameController::Instance; }
  void Step() { runtime->step(1.0f / 60.0f); }
  // Runs until a fruit is in play and starts its frenzy; false when the level has no fruit left.
  bool StartFrenzy() {
    for (int i = 0; i < 600 && gc().gameState != GameState::Peeling; ++i) Step();
    if (gc().gameState != GameState::Peeling) return false;
    gc().peelCounter = static_cast<int>(0.3f * static_cast<float>(gc().PeelCount()));
    Step();
    return gc().gameState == GameState::Idle;
  }
};

void BM_FrenzyFrame(benchmark::State& state) {
  eng::log::setLogger(std::make_shared<spdlog::logger>("bench", std::make_shared<spdlog::sinks::null_sink_st>()));
  Game game;
  game.Launch();
  bool inFrenzy = game.StartFrenzy();
  for (auto _ : state) {
    if (!inFrenzy || game.gc().peelCounter <= 0) {
      // Between frenzies: not timed.
      inFrenzy = game.StartFrenzy();
      if (!inFrenzy) {
        game.Launch();
        inFrenzy = game.StartFrenzy();
      }
    }
    const auto start = std::chrono::steady_clock::now();
    game.Step();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  GameUtils::Bind(nullptr, nullptr);
}
BENCHMARK(BM_FrenzyFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace

BENCHMARK_MAIN();
