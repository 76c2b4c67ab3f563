// A drawn frame of play at 540x960 through SDL's offscreen driver (a real GL ES context, no display):
// the frenzy on a three-fruit level (peel pieces on the spit and flying, particles, the interface),
// simulated and rendered, with the GPU work waited for. Goal: 60 frames a second (16.7 ms) on llvmpipe.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <spdlog/sinks/null_sink.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/desktop/GlWindow.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/WallClock.h"
#include "engine/render/Gl.h"
#include "engine/render/Renderer.h"
#include "engine/ui/SceneDrawListSource.h"
#include "game/game_flow/GameController.h"
#include "game/persistence/GameUtils.h"
#include "game/persistence/SaveFile.h"
#include "game/scene/GameScenes.h"

namespace {

using Tarnwick::GameState;
using Tarnwick::Views::GameController;

constexpr glm::ivec2 kScreen{540, 960};

struct Game {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "tarnwick-render-bench";
  std::shared_ptr<Tarnwick::Scenes::GameContent> content =
      std::make_shared<Tarnwick::Scenes::GameContent>(Tarnwick::Scenes::GameContent::Load(TARNWICK_CONTENT_DIR));
  eng::PreferenceStore prefs;
  eng::FixedWallClock clock{1773144000.0};
  eng::LoggingHaptics haptics;
  std::unique_ptr<Tarnwick::SaveFile> save;
  std::unique_ptr<eng::Runtime> runtime;
  std::unique_ptr<eng::ui::SceneDrawListSource> interface;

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
    interface = std::make_unique<eng::ui::SceneDrawListSource>(*runtime);
    runtime->provide<eng::ui::DrawListSource>(interface.get());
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

std::unique_ptr<app::GlWindow> OpenWindow(benchmark::State& state, int msaa) {
  app::WindowSettings settings;
  settings.width = kScreen.x;
  settings.height = kScreen.y;
  settings.msaa = msaa;
  settings.vsync = false;
  std::string whyNot;
  auto window = app::GlWindow::open(settings, whyNot);
  if (!window) state.SkipWithError(("no GL window: " + whyNot).c_str());
  return window;
}

// Simulate, draw and wait for the pixels: what a player's frame costs.
void BM_FrenzyFrameDrawn(benchmark::State& state) {
  const int msaa = static_cast<int>(state.range(0));
  auto window = OpenWindow(state, msaa);
  if (!window) return;
  eng::render::Renderer renderer;
  Game game;
  game.Launch();
  bool inFrenzy = game.StartFrenzy();
  std::size_t draws = 0, billboards = 0, uiBatches = 0, frames = 0;
  double timed = 0.0;
  for (auto _ : state) {
    if (!inFrenzy || game.gc().peelCounter <= 0) {
      inFrenzy = game.StartFrenzy();  // between frenzies: not timed
      if (!inFrenzy) {
        game.Launch();
        inFrenzy = game.StartFrenzy();
      }
    }
    const auto start = std::chrono::steady_clock::now();
    game.runtime->simulate(1.0f / 60.0f);
    renderer.render(*game.runtime->activeScene(), window->drawableSize());
    game.runtime->finishFrame();
    window->swap();
    glFinish();
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(took);
    timed += took;
    draws += renderer.lastFrame().meshDraws;
    billboards += renderer.lastFrame().billboards;
    uiBatches += renderer.lastFrame().uiBatches;
    ++frames;
  }
  state.counters["fps"] = timed > 0.0 ? static_cast<double>(frames) / timed : 0.0;
  state.counters["meshDraws"] = frames ? static_cast<double>(draws) / frames : 0.0;
  state.counters["billboards"] = frames ? static_cast<double>(billboards) / frames : 0.0;
  state.counters["uiBatches"] = frames ? static_cast<double>(uiBatches) / frames : 0.0;
  renderer.releaseGpuResources();
  game.runtime.reset();
  GameUtils::Bind(nullptr, nullptr);
}
BENCHMARK(BM_FrenzyFrameDrawn)
    ->Arg(0)
    ->Arg(4)
    ->ArgName("msaa")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600);

// The same frenzy with the simulation held still: the renderer's share of the frame.
void BM_FrenzyDrawOnly(benchmark::State& state) {
  const int msaa = static_cast<int>(state.range(0));
  auto window = OpenWindow(state, msaa);
  if (!window) return;
  eng::render::Renderer renderer;
  Game game;
  game.Launch();
  game.StartFrenzy();
  for (int i = 0; i < 20; ++i) game.Step();  // pieces in the air
  double timed = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    renderer.render(*game.runtime->activeScene(), window->drawableSize());
    window->swap();
    glFinish();
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(took);
    timed += took;
  }
  state.counters["fps"] = timed > 0.0 ? static_cast<double>(state.iterations()) / timed : 0.0;
  renderer.releaseGpuResources();
  game.runtime.reset();
  GameUtils::Bind(nullptr, nullptr);
}
BENCHMARK(BM_FrenzyDrawOnly)
    ->Arg(0)
    ->Arg(4)
    ->ArgName("msaa")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600);

}  // namespace

int main(int argc, char** argv) {
  // No display needed; a machine's own choice of driver is kept when it made one.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  eng::log::setLogger(std::make_shared<spdlog::logger>("bench", std::make_shared<spdlog::sinks::null_sink_st>()));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  SDL_Quit();
  return 0;
}
