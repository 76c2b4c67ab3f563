// The HUD's cost per frame on the shipped game scene: the layout every frame runs (headless too), and
// the full draw list a window front end asks for, on a 540x960 and a 1080x2340 screen, with the settings
// menu open (the busiest screen); and the rim of an outlined letter the first time it is drawn, at the
// sizes the shop's prices and the titles take on a 1080x2340 screen. Goal: layout under 0.05 ms, a draw
// list under 0.5 ms, and no rim over a millisecond.
#include <benchmark/benchmark.h>
#include <spdlog/sinks/null_sink.h>

#include <filesystem>

#include "app/common/GameBoot.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/WallClock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/GlyphOutline.h"
#include "engine/ui/SceneDrawListSource.h"
#include "game/game_flow/GameController.h"
#include "game/scene/GameScenes.h"
#include "game/ui/UIController.h"
#include "support/TempFolder.h"

namespace {

struct HudScene {
  HudScene() {
    eng::log::setLogger(std::make_shared<spdlog::logger>("bench", std::make_shared<spdlog::sinks::null_sink_st>()));
    app::GameBootDef def = app::DefaultGameBootDef();
    def.dataFolder = folder.path();
    def.clock = &clock;
    def.firstScene = Tarnwick::Scenes::kGameScene;
    boot = app::GameBoot::open(def);
    for (int i = 0; i < 3; ++i) runtime().step(1.0f / 60.0f);
    auto* ui = Tarnwick::Views::GameController::Instance->uiController;
    ui->ActivateShopUI();
    ui->ToggleSettingsMenu(true);
    ui->UpdateButtons();
    for (int i = 0; i < 30; ++i) runtime().step(1.0f / 60.0f);
    canvas = ui->object().getBehaviour<eng::ui::Canvas>();
  }
  eng::Runtime& runtime() { return boot->runtime(); }

  testsupport::TempFolder folder{"ui-bench"};
  eng::FixedWallClock clock{1773144000.0};
  std::unique_ptr<app::GameBoot> boot;
  eng::ui::Canvas* canvas = nullptr;
};

void BM_HudLayout(benchmark::State& state) {
  HudScene hud;
  for (auto _ : state) hud.canvas->layout();
  state.counters["elements"] = hud.canvas->elementCount();
}
BENCHMARK(BM_HudLayout)->Unit(benchmark::kMicrosecond);

void BM_HudDrawList(benchmark::State& state) {
  HudScene hud;
  const glm::vec2 size(static_cast<float>(state.range(0)), static_cast<float>(state.range(1)));
  eng::ui::SceneDrawListSource source(hud.runtime());
  eng::ui::DrawList list;
  source.buildDrawList(size, {0.0f, 0.0f, size.x, size.y}, list);  // atlases built outside the timing
  std::size_t vertices = 0;
  for (auto _ : state) {
    list.clear();
    source.buildDrawList(size, {0.0f, 0.0f, size.x, size.y}, list);
    vertices = 0;
    for (const auto& b : list.batches) vertices += b.vertices.size();
  }
  state.counters["batches"] = static_cast<double>(list.batches.size());
  state.counters["vertices"] = static_cast<double>(vertices);
}
BENCHMARK(BM_HudDrawList)->Args({540, 960})->Args({1080, 2340})->Unit(benchmark::kMicrosecond);

// Pixel size and rim width in pixels, as the atlases of those texts are asked for at 1080x2340.
void BM_GlyphOutline(benchmark::State& state) {
  const auto font = eng::ui::Font::load(eng::ui::kDefaultBoldFont);
  if (!font) {
    state.SkipWithError("no DejaVu Sans Bold on this machine");
    return;
  }
  const eng::ui::Font::Bitmap fill = font->rasterize(U'8', static_cast<float>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(eng::ui::outlineOf(fill, static_cast<int>(state.range(1))));
  state.counters["texels"] = static_cast<double>(fill.width * fill.height);
}
BENCHMARK(BM_GlyphOutline)
    ->ArgNames({"px", "rim"})
    ->Args({76, 5})
    ->Args({152, 8})
    ->Args({120, 15})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
