// The busiest frame of play: a frenzy on a three-fruit level (180 peel pieces on the spit, cut
// pieces flying, particles, the physics step), and beside it, in the same run and timed the same
// way, one frame of the comparable scene on bare Bullet (physics_bench's): the whole frame of the
// game should cost less than that bare physics step. Goal: at most 70 us median, under 0.85x the
// bare step. Run with --benchmark_repetitions=N --benchmark_enable_random_interleaving=true on a
// busy machine, so both cases see the same noise.
#include <benchmark/benchmark.h>
#include <spdlog/sinks/null_sink.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "BareBulletScene.h"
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

void BM_BareBulletFrame(benchmark::State& state) {
  bench::BareScene scene;
  for (int i = 0; i < 120; ++i) bench::StepBareFrame(scene, bench::kFrame);  // bodies settled, flyers in the air
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    bench::StepBareFrame(scene, bench::kFrame);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}
BENCHMARK(BM_BareBulletFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace

BENCHMARK_MAIN();
