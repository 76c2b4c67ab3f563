// A drawn frame of play through SDL's offscreen driver (a real GL ES context, no display), at the
// window's 540x960 and at a phone's 1080x2340: the frenzy on a three-fruit level (peel pieces on the
// spit and flying, particles, the interface), simulated and rendered, with the GPU work waited for; the
// same frenzy with and without the fruits' hidden insides, frame about; and the shop opened from the
// menu with its tabs switched. Each case reports the median and the 99th
// percentile of its frame times. Goal on two cores of llvmpipe (`bench/two_cores.sh`, which a renderer
// thread cannot leave as it can leave `taskset`): the frenzy holds 60 frames a second (16.7 ms) at
// 1080x2340 and draws in 5 ms at 540x960; no shop frame over 16 ms.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <spdlog/sinks/null_sink.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FrameTimes.h"
#include "FrenzyGame.h"
#include "app/desktop/GlWindow.h"
#include "app/desktop/RenderScale.h"
#include "engine/backends/gles3/Gl.h"
#include "engine/backends/gles3/Renderer.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/WallClock.h"
#include "engine/scene3d/MeshRenderer.h"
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

// The scene's scale a case asks for (its fourth argument, in percent; 0: the window front end's
// default for the screen and samples).
float SceneScaleOf(const benchmark::State& state, glm::ivec2 screen, int msaa) {
  const auto percent = static_cast<float>(state.range(3));
  return percent > 0.0f ? percent / 100.0f : app::renderScaleFor(std::nullopt, screen, msaa);
}

// `depth`: whether the screen has a depth buffer of its own. The game's window leaves it out when the
// scene starts out drawn to a smaller target, and so does a case that stands for it.
std::unique_ptr<app::GlWindow> OpenWindow(benchmark::State& state, glm::ivec2 screen, int msaa, bool depth = true) {
  app::WindowSettings settings;
  settings.width = screen.x;
  settings.height = screen.y;
  settings.msaa = msaa;
  settings.depth = depth || msaa > 0;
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
  renderer.setSceneScale(SceneScaleOf(state, screen, static_cast<int>(state.range(2))));
  state.counters["sceneScale"] = renderer.sceneScale();
}

// The window a frenzy case draws into, made as the game makes its own for that screen and scale.
std::unique_ptr<app::GlWindow> OpenFrenzyWindow(benchmark::State& state) {
  const glm::ivec2 screen = ScreenOf(state);
  const int msaa = static_cast<int>(state.range(2));
  return OpenWindow(state, screen, msaa, SceneScaleOf(state, screen, msaa) >= 1.0f);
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

// Between frenzies (not timed): the next fruit's, or a fresh launch's when the level is over.
void KeepInFrenzy(Game& game, bool& inFrenzy) {
  if (inFrenzy && game.gc().peelCounter > 0) return;
  inFrenzy = game.StartFrenzy();
  if (!inFrenzy) {
    game.Launch();
    inFrenzy = game.StartFrenzy();
  }
}

// One frame as a player gets it (simulate, gather, draw, present, wait for the pixels), in seconds.
// `gathering` runs just before the render list is built and `gathered` just after it.
template <class Gathering, class Gathered>
double TimedFrame(Game& game, eng::RenderList& list, eng::render::Renderer& renderer, app::GlWindow& window,
                  Gathering gathering, Gathered gathered) {
  const auto start = std::chrono::steady_clock::now();
  game.runtime->simulate(1.0f / 60.0f);
  gathering();
  list.build(*game.runtime->activeScene(), window.drawableSize());
  gathered();
  renderer.draw(list);
  game.runtime->finishFrame();
  window.swap();
  glFinish();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// What a frenzy case plays with: the window made as the game makes its own, the renderer at the case's
// scale, and a game launched into its first frenzy with its first frame drawn (start-up's cost).
struct FrenzyStage {
  std::unique_ptr<app::GlWindow> window;
  eng::RenderList list;
  eng::render::Renderer renderer;
  Game game;
  bool inFrenzy = false;

  explicit FrenzyStage(benchmark::State& state) : window(OpenFrenzyWindow(state)) {
    if (!window) return;
    ScaleScene(state, renderer, window->drawableSize());
    game.Launch();
    inFrenzy = game.StartFrenzy();
    WarmUp(game, list, renderer, *window);
  }
  ~FrenzyStage() {
    if (!window) return;
    renderer.releaseGpuResources();
    game.Quit();
  }
  FrenzyStage(const FrenzyStage&) = delete;
  FrenzyStage& operator=(const FrenzyStage&) = delete;

  // The next frame of a frenzy, timed (see TimedFrame).
  template <class Gathering, class Gathered>
  double frame(Gathering gathering, Gathered gathered) {
    KeepInFrenzy(game, inFrenzy);
    return TimedFrame(game, list, renderer, *window, gathering, gathered);
  }
};

void BM_FrenzyFrameDrawn(benchmark::State& state) {
  FrenzyStage stage(state);
  if (!stage.window) return;
  bench::FrameTimes times;
  for (auto _ : state) {
    const double took = stage.frame([] {}, [] {});
    state.SetIterationTime(took);
    times.add(took);
  }
  times.report(state);
  DrawCounts(state, stage.renderer);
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
  auto window = OpenFrenzyWindow(state);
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

// The frenzy frame with the fruits' inside segments drawn, as they were while the body shut them in,
// and left out, as the game leaves them now, frame and frame about, so a noisy machine weighs on both
// alike: the saving beside the frame it was made on (insidesDrawn_* against insidesLeftOut_*).
void BM_FrenzyInsidesDrawnOrNot(benchmark::State& state) {
  FrenzyStage stage(state);
  if (!stage.window) return;
  bench::FrameTimes drawn, leftOut;
  std::vector<std::pair<eng::MeshRenderer*, bool>> shownForTheFrame;
  int frame = 0;
  for (auto _ : state) {
    const bool showInsides = frame++ % 2 == 1;
    const auto show = [&] {
      if (!showInsides) return;
      for (eng::SceneObject* inside : stage.game.runtime->activeScene()->findAllWithTag("Inside"))
        if (auto* look = inside->getBehaviour<eng::MeshRenderer>()) {
          shownForTheFrame.emplace_back(look, look->visible());
          look->setVisible(true);
        }
    };
    // The game's own choice back before it simulates again.
    const auto restore = [&] {
      for (auto [look, visible] : shownForTheFrame) look->setVisible(visible);
      shownForTheFrame.clear();
    };
    const double took = stage.frame(show, restore);
    state.SetIterationTime(took);
    (showInsides ? drawn : leftOut).add(took);
  }
  drawn.report(state, "insidesDrawn_");
  leftOut.report(state, "insidesLeftOut_");
}
BENCHMARK(BM_FrenzyInsidesDrawnOrNot)
    ->ArgNames({"w", "h", "msaa", "scale%"})
    ->Args({kWindow.x, kWindow.y, 0, 0})
    ->Args({1080, 2340, 0, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600);

// Each timed frame of the shop case, with where in the cycle it fell and what its parts took.
struct ShopFrame {
  int cycle = 0, at = 0;
  double total = 0.0, action = 0.0, simulate = 0.0, draw = 0.0;
  double cpu = 0.0;  // the main thread's own time: what this process did, however busy the machine is
};

// Seconds of processor time the calling thread has had.
double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

// The figures a player feels: the worst frame (a single slow one is a hitch), the median, and the worst
// of the frames right after an opening or a tab switch, the first opening's apart from the later ones.
void ReportShopFrames(benchmark::State& state, const std::vector<ShopFrame>& frames, int shownFrames) {
  std::vector<double> all, shop, menu, cpu;
  const ShopFrame* worst = nullptr;
  double worstFirst = 0.0, worstLater = 0.0, worstEvent = 0.0, worstCpu = 0.0, worstEventCpu = 0.0;
  for (const ShopFrame& f : frames) {
    all.push_back(f.total);
    cpu.push_back(f.cpu);
    worstCpu = std::max(worstCpu, f.cpu);
    if (f.at % 10 == 0) worstEventCpu = std::max(worstEventCpu, f.cpu);
    (f.at < shownFrames ? shop : menu).push_back(f.total);
    if (!worst || f.total > worst->total) worst = &f;
    (f.cycle == 0 ? worstFirst : worstLater) = std::max(f.cycle == 0 ? worstFirst : worstLater, f.total);
    if (f.at % 10 == 0 && f.cycle > 0) worstEvent = std::max(worstEvent, f.total);
  }
  auto ms = [](double s) { return s * 1000.0; };
  state.counters["medianMs"] = ms(Median(all));
  state.counters["worstMs"] = worst ? ms(worst->total) : 0.0;
  state.counters["worstAt"] = worst ? worst->at : -1;  // the frame of the cycle: 0 open, 10/20 tabs, 30 close
  state.counters["worstFirstOpenMs"] = ms(worstFirst);
  state.counters["worstLaterMs"] = ms(worstLater);
  state.counters["worstEventMs"] = ms(worstEvent);
  state.counters["medianShopMs"] = ms(Median(shop));
  state.counters["medianMenuMs"] = ms(Median(menu));
  state.counters["medianCpuMs"] = ms(Median(cpu));
  state.counters["worstCpuMs"] = ms(worstCpu);
  state.counters["worstEventCpuMs"] = ms(worstEventCpu);  // the first opening's frame included
  if (worst) {
    state.counters["worstFrameActionMs"] = ms(worst->action);
    state.counters["worstFrameSimulateMs"] = ms(worst->simulate);
    state.counters["worstFrameDrawMs"] = ms(worst->draw);
  }
}

// The shop opened from the menu, its tabs switched and closed again, over and over, each drawn frame
// timed as a player's frame is (act, simulate, gather, draw, wait for the pixels).
void BM_ShopOpenAndTabs(benchmark::State& state) {
  auto window = OpenWindow(state, kWindow, 0);
  if (!window) return;
  eng::render::Renderer renderer;
  eng::RenderList list;
  Game game;
  game.Launch();
  Tarnwick::Views::UIController& ui = *game.gc().uiController;
  ui.ActivateShopUI();
  // The menu's first two seconds, before a player would reach the Shop button: the scene starts (its
  // first saves among them), the interface's pictures are painted, the shop's icons with them, and its
  // letters are made ready, a few a frame. Start-up's cost, not the shop's, so it goes untimed.
  for (int i = 0; i < 120; ++i) {
    game.runtime->simulate(1.0f / 60.0f);
    list.build(*game.runtime->activeScene(), window->drawableSize());
    renderer.draw(list);
    game.runtime->finishFrame();
    window->swap();
  }
  glFinish();
  constexpr int kCycle = 40;  // frames: open, cafés tab, cutters tab, close, ten frames apart
  constexpr int kShown = 30;
  std::vector<ShopFrame> frames;
  int frame = 0;
  using Clock = std::chrono::steady_clock;
  auto secs = [](Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); };
  for (auto _ : state) {
    ShopFrame f{frame / kCycle, frame % kCycle};
    ++frame;
    const auto start = Clock::now();
    const double cpuStart = ThreadCpuSeconds();
    auto* shop = ui.shopPanel ? ui.shopPanel->getBehaviour<Tarnwick::Views::Shop::ShopPanel>() : nullptr;
    if (f.at == 0) ui.ToggleShop(true);
    if (f.at == 10 && shop) shop->SelectTab(1);
    if (f.at == 20 && shop) shop->SelectTab(0);
    if (f.at == kShown) ui.ToggleShop(false);
    const auto acted = Clock::now();
    game.runtime->simulate(1.0f / 60.0f);
    const auto simulated = Clock::now();
    list.build(*game.runtime->activeScene(), window->drawableSize());
    renderer.draw(list);
    game.runtime->finishFrame();
    window->swap();
    glFinish();
    const auto end = Clock::now();
    f = {f.cycle,
         f.at,
         secs(start, end),
         secs(start, acted),
         secs(acted, simulated),
         secs(simulated, end),
         ThreadCpuSeconds() - cpuStart};
    state.SetIterationTime(f.total);
    frames.push_back(f);
  }
  ReportShopFrames(state, frames, kShown);
  renderer.releaseGpuResources();
  game.Quit();
}
BENCHMARK(BM_ShopOpenAndTabs)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(getenv("SHOP_IT") ? 41 : 400);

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
