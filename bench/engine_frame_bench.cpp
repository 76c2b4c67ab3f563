// One frame of the engine loop with a busy scene: 1,000 behaviours updating, 200 routines waiting
// and 200 tweens running. Goal: under 0.1 ms a frame.
#include <benchmark/benchmark.h>
#include <spdlog/sinks/null_sink.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"

namespace {

// A typical small per-frame behaviour: spins its object a little.
class Spinner : public eng::Behaviour {
 public:
  void update() override { transform().rotate({0.0f, 0.0f, 1.0f}, 90.0f * time().deltaTime()); }
};

eng::Routine waitLong(int& woke) {
  co_await eng::WaitForSeconds{1e6f};
  ++woke;
}

void BM_EngineFrame(benchmark::State& state) {
  eng::log::setLogger(std::make_shared<spdlog::logger>("bench", std::make_shared<spdlog::sinks::null_sink_st>()));
  const int behaviours = static_cast<int>(state.range(0));
  const int pending = static_cast<int>(state.range(1));
  int woke = 0;
  eng::Runtime runtime;
  runtime.registerScene(0, "bench", [&](eng::Scene& scene) {
    auto& parent = scene.createObject("Level");
    for (int i = 0; i < behaviours; ++i) scene.createObject("o" + std::to_string(i), &parent).addBehaviour<Spinner>();
  });
  runtime.loadScene(0);
  runtime.step(1.0f / 60.0f);
  eng::Scene& scene = *runtime.activeScene();
  auto& host = scene.createObject("Host").addBehaviour<Spinner>();
  for (int i = 0; i < pending; ++i) {
    host.startRoutine(waitLong(woke));
    auto& target = scene.createObject("t" + std::to_string(i));
    eng::tween::moveTo(target.transform(), {0.0f, 1.0f, 0.0f}, 1e6f);
  }
  for (auto _ : state) runtime.step(1.0f / 60.0f);
  state.counters["routines"] = static_cast<double>(scene.routines().pendingCount());
  benchmark::DoNotOptimize(woke);
}
BENCHMARK(BM_EngineFrame)->Args({1000, 200})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
