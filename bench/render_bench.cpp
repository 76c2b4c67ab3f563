// A drawn frame of play at 540x960 through SDL's offscreen driver (a real GL ES context, no display):
// the frenzy on a three-fruit level (peel pieces on the spit and flying, particles, the interface),
// simulated and rendered, with the GPU work waited for; and the shop opened from the menu with its tabs
// switched. Goal: 60 frames a second (16.7 ms) on llvmpipe, no shop frame over 16 ms.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <spdlog/sinks/null_sink.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "FrenzyGame.h"
#include "app/desktop/GlWindow.h"
#include "engine/backends/gles3/Gl.h"
#include "engine/backends/gles3/Renderer.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/WallClock.h"
#include "engine/scene3d/RenderList.h"
#include "engine/ui/SceneDrawListSource.h"
#include "game/game_flow/GameController.h"
#include "game/persistence/GameUtils.h"
#include "game/persistence/SaveFile.h"
#include "game/scene/GameScenes.h"
#include "game/shop/ShopPanel.h"
#include "game/ui/UIController.h"

namespace {

using Tarnwick::GameState;
using Tarnwick::Views::GameController;

constexpr glm::ivec2 kScreen{540, 960};

// The game scene with its interface, as the window front end draws it.
struct Game : bench::FrenzyGame {
  std::unique_ptr<eng::ui::SceneDrawListSource> interface;
  Game() : FrenzyGame("render-bench") {
    beforeLoad = [this](eng::Runtime& runtime) {
      interface = std::make_unique<eng::ui::SceneDrawListSource>(runtime);
      runtime.provide<eng::ui::DrawListSource>(interface.get());
    };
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

// Simulate, gather, draw and wait for the pixels: what a player's frame costs.
void BM_FrenzyFrameDrawn(benchmark::State& state) {
  const int msaa = static_cast<int>(state.range(0));
  auto window = OpenWindow(state, msaa);
  if (!window) return;
  eng::RenderList list;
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
    list.build(*game.runtime->activeScene(), window->drawableSize());
    renderer.draw(list);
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
  game.Quit();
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
  eng::RenderList list;
  eng::render::Renderer renderer;
  Game game;
  game.Launch();
  game.StartFrenzy();
  for (int i = 0; i < 20; ++i) game.Step();  // pieces in the air
  double timed = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    list.build(*game.runtime->activeScene(), window->drawableSize());
    renderer.draw(list);
    window->swap();
    glFinish();
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(took);
    timed += took;
  }
  state.counters["fps"] = timed > 0.0 ? static_cast<double>(state.iterations()) / timed : 0.0;
  renderer.releaseGpuResources();
  game.Quit();
}
BENCHMARK(BM_FrenzyDrawOnly)
    ->Arg(0)
    ->Arg(4)
    ->ArgName("msaa")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600);

// The shop opened from the menu, its tabs switched and closed again, over and over: each drawn frame
// timed, the worst one reported (a single slow frame is what a player sees as a hitch), the first
// opening's apart from the later ones, and the mean frame with the shop shown against the menu's.
void BM_ShopOpenAndTabs(benchmark::State& state) {
  auto window = OpenWindow(state, 0);
  if (!window) return;
  eng::render::Renderer renderer;
  eng::RenderList list;
  Game game;
  game.Launch();
  Tarnwick::Views::UIController& ui = *game.gc().uiController;
  ui.ActivateShopUI();
  // The menu's first frame paints the interface's pictures, the shop's icons among them: start-up's cost.
  list.build(*game.runtime->activeScene(), window->drawableSize());
  renderer.draw(list);
  glFinish();
  constexpr int kCycle = 40;  // frames: open, cafés tab, cutters tab, close, ten frames apart
  double worst = 0.0, worstLater = 0.0, shopTime = 0.0, menuTime = 0.0;
  double worstAction = 0.0, worstSimulate = 0.0, worstDraw = 0.0;  // the worst of each part of a frame
  int frame = 0, shopFrames = 0, menuFrames = 0;
  for (auto _ : state) {
    const int at = frame++ % kCycle;
    const auto start = std::chrono::steady_clock::now();
    auto* shop = ui.shopPanel ? ui.shopPanel->getBehaviour<Tarnwick::Views::Shop::ShopPanel>() : nullptr;
    if (at == 0) ui.ToggleShop(true);
    if (at == 10 && shop) shop->SelectTab(1);
    if (at == 20 && shop) shop->SelectTab(0);
    if (at == 30) ui.ToggleShop(false);
    const auto acted = std::chrono::steady_clock::now();
    game.runtime->simulate(1.0f / 60.0f);
    const auto simulated = std::chrono::steady_clock::now();
    list.build(*game.runtime->activeScene(), window->drawableSize());
    renderer.draw(list);
    game.runtime->finishFrame();
    window->swap();
    glFinish();
    const auto end = std::chrono::steady_clock::now();
    const double took = std::chrono::duration<double>(end - start).count();
    state.SetIterationTime(took);
    worst = std::max(worst, took);
    worstAction = std::max(worstAction, std::chrono::duration<double>(acted - start).count());
    worstSimulate = std::max(worstSimulate, std::chrono::duration<double>(simulated - acted).count());
    worstDraw = std::max(worstDraw, std::chrono::duration<double>(end - simulated).count());
    if (frame > kCycle) worstLater = std::max(worstLater, took);
    (at < 30 ? shopTime : menuTime) += took;
    ++(at < 30 ? shopFrames : menuFrames);
  }
  state.counters["worstMs"] = worst * 1000.0;
  state.counters["worstAfterFirstOpenMs"] = worstLater * 1000.0;
  state.counters["worstActionMs"] = worstAction * 1000.0;
  state.counters["worstSimulateMs"] = worstSimulate * 1000.0;
  state.counters["worstDrawMs"] = worstDraw * 1000.0;
  state.counters["meanShopMs"] = shopFrames ? shopTime / shopFrames * 1000.0 : 0.0;
  state.counters["meanMenuMs"] = menuFrames ? menuTime / menuFrames * 1000.0 : 0.0;
  renderer.releaseGpuResources();
  game.Quit();
}
BENCHMARK(BM_ShopOpenAndTabs)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(400);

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
