// A drawn frame of play through SDL's offscreen driver (a real GL ES context, no display), at the
// window's 540x960 and at a phone's 1080x2340: the frenzy on a three-fruit level (peel pieces on the
// spit and flying, particles, the interface), simulated and rendered, with the GPU work waited for; and
// the shop opened from the menu with its tabs switched. Each case reports the median and the 99th
// percentile of its frame times. Goal on two cores of llvmpipe (`taskset -c 0,1`): the frenzy holds 60
// frames a second (16.7 ms) at 1080x2340 and draws in 5 ms at 540x960; no shop frame over 16 ms.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <spdlog/sinks/null_sink.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "FrameTimes.h"
#include "FrenzyGame.h"
#include "app/desktop/GlWindow.h"
#include "app/desktop/RenderScale.h"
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

constexpr glm::ivec2 kWindow{540, 960};
// The frame the draw-only case holds: this many frames into the first frenzy, pieces in the air.
constexpr int kHeldFrame = 20;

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

std::unique_ptr<app::GlWindow> OpenWindow(benchmark::State& state, glm::ivec2 screen, int msaa) {
  app::WindowSettings settings;
  settings.width = screen.x;
  settings.height = screen.y;
  settings.msaa = msaa;
  settings.vsync = false;
  std::string whyNot;
  auto window = app::GlWindow::open(settings, whyNot);
  if (!window) state.SkipWithError(("no GL window: " + whyNot).c_str());
  return window;
}

// Simulate, gather, draw and wait for the pixels: what a player's frame costs.
glm::ivec2 ScreenOf(const benchmark::State& state) {
  return {static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
}

void ScaleScene(benchmark::State& state, eng::render::Renderer& renderer, glm::ivec2 screen) {
  const auto percent = static_cast<float>(state.range(3));
  renderer.setSceneScale(percent > 0.0f ? percent / 100.0f
                                        : app::renderScaleFor(std::nullopt, screen, static_cast<int>(state.range(2))));
  state.counters["sceneScale"] = renderer.sceneScale();
}

void DrawCounts(benchmark::State& state, const eng::render::Renderer& renderer) {
  state.counters["meshDraws"] = static_cast<double>(renderer.lastFrame().meshDraws);
  state.counters["billboards"] = static_cast<double>(renderer.lastFrame().billboards);
  state.counters["uiBatches"] = static_cast<double>(renderer.lastFrame().uiBatches);
}

// The first drawn frame builds the shaders and uploads the meshes: start-up's cost, not a frame's.
void WarmUp(Game& game, eng::RenderList& list, eng::render::Renderer& renderer, app::GlWindow& window) {
  list.build(*game.runtime->activeScene(), window.drawableSize());
  renderer.draw(list);
  window.swap();
  glFinish();
}

void BM_FrenzyFrameDrawn(benchmark::State& state) {
  const int msaa = static_cast<int>(state.range(2));
  auto window = OpenWindow(state, ScreenOf(state), msaa);
  if (!window) return;
  eng::RenderList list;
  eng::render::Renderer renderer;
  ScaleScene(state, renderer, window->drawableSize());
  Game game;
  game.Launch();
  bool inFrenzy = game.StartFrenzy();
  WarmUp(game, list, renderer, *window);
  bench::FrameTimes times;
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
    times.add(took);
  }
  times.report(state);
  DrawCounts(state, renderer);
  renderer.releaseGpuResources();
  game.Quit();
}
// Width, height, samples per pixel, and the scene's scale in percent (0: the window front end's default
// for the screen and samples, 100 the scene at full resolution).
void Screens(benchmark::internal::Benchmark* b) {
  b->ArgNames({"w", "h", "msaa", "scale%"});
  b->Args({kWindow.x, kWindow.y, 0, 0});
  b->Args({kWindow.x, kWindow.y, 4, 0});
  b->Args({1080, 2340, 0, 100});
  b->Args({1080, 2340, 0, 0});
}

BENCHMARK(BM_FrenzyFrameDrawn)->Apply(Screens)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);

// The same frenzy with the simulation held still on one frame (see kHeldFrame), drawn over and over:
// the renderer's share of the frame.
void BM_FrenzyDrawOnly(benchmark::State& state) {
  const int msaa = static_cast<int>(state.range(2));
  auto window = OpenWindow(state, ScreenOf(state), msaa);
  if (!window) return;
  eng::RenderList list;
  eng::render::Renderer renderer;
  ScaleScene(state, renderer, window->drawableSize());
  Game game;
  game.Launch();
  if (!game.StartFrenzy()) {
    state.SkipWithError("the level never reached its frenzy");
    return;
  }
  for (int i = 0; i < kHeldFrame; ++i) game.Step();
  WarmUp(game, list, renderer, *window);
  bench::FrameTimes times;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    list.build(*game.runtime->activeScene(), window->drawableSize());
    renderer.draw(list);
    window->swap();
    glFinish();
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(took);
    times.add(took);
  }
  times.report(state);
  DrawCounts(state, renderer);
  state.SetLabel("frame " + std::to_string(kHeldFrame) + " of the first frenzy of level " +
                 std::to_string(game.gc().level + 1));
  renderer.releaseGpuResources();
  game.Quit();
}
BENCHMARK(BM_FrenzyDrawOnly)->Apply(Screens)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);

// The shop opened from the menu, its tabs switched and closed again, over and over: each drawn frame
// timed, the worst one reported (a single slow frame is what a player sees as a hitch), the first
// opening's apart from the later ones, and the frames with the shop shown against the menu's.
void BM_ShopOpenAndTabs(benchmark::State& state) {
  auto window = OpenWindow(state, kWindow, 0);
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
  double worstLater = 0.0;
  bench::FrameTimes all, shopTimes, menuTimes;
  double worstAction = 0.0, worstSimulate = 0.0, worstDraw = 0.0;  // the worst of each part of a frame
  int frame = 0;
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
    worstAction = std::max(worstAction, std::chrono::duration<double>(acted - start).count());
    worstSimulate = std::max(worstSimulate, std::chrono::duration<double>(simulated - acted).count());
    worstDraw = std::max(worstDraw, std::chrono::duration<double>(end - simulated).count());
    if (frame > kCycle) worstLater = std::max(worstLater, took);
    all.add(took);
    (at < 30 ? shopTimes : menuTimes).add(took);
  }
  state.counters["worstAfterFirstOpenMs"] = worstLater * 1000.0;
  state.counters["worstActionMs"] = worstAction * 1000.0;
  state.counters["worstSimulateMs"] = worstSimulate * 1000.0;
  state.counters["worstDrawMs"] = worstDraw * 1000.0;
  all.report(state);
  state.counters["shopMedianMs"] = shopTimes.percentileMs(0.5);
  state.counters["menuMedianMs"] = menuTimes.percentileMs(0.5);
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
