// The busiest frame of play: a frenzy on a three-fruit level (180 peel pieces on the spit, cut
// pieces flying, particles, the physics step). Goal: at most 0.5 ms median.
#include <benchmark/benchmark.h>
#include <spdlog/sinks/null_sink.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "FrenzyGame.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/WallClock.h"
#include "game/game_flow/GameController.h"
#include "game/gameplay/LevelController.h"
#include "game/persistence/SaveFile.h"
#include "game/scene/GameScenes.h"

namespace {

using Tarnwick::GameState;
using Tarnwick::Views::GameController;

struct Game : bench::FrenzyGame {
  Game() : FrenzyGame("gameplay-bench") {}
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
}
BENCHMARK(BM_FrenzyFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace

BENCHMARK_MAIN();
