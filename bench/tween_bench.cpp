// How long the animation pass takes with a scene's worth of running tweens.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Material.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace {

namespace tween = eng::tween;

struct World {
  eng::Runtime runtime;
  World() {
    runtime.registerScene(0, "bench", [](eng::Scene&) {});
    runtime.loadScene(0);
  }
  eng::Scene& scene() { return *runtime.activeScene(); }
};

// Long enough never to finish during the benchmark.
constexpr float kForever = 1e7f;

void BM_TweenPass_LocalMoves(benchmark::State& state) {
  World w;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    auto& o = w.scene().createObject("o");
    tween::moveTo(o.transform(), {1, 2, 3}, kForever, tween::Space::Local).setEase(eng::Ease::OutBack);
  }
  auto& manager = eng::TweenManager::in(w.scene());
  for (auto _ : state) manager.step(1.0f / 60.0f, 1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweenPass_LocalMoves)->Arg(200);

void BM_TweenPass_WorldMovesUnderParents(benchmark::State& state) {
  World w;
  const int count = static_cast<int>(state.range(0));
  auto& root = w.scene().createObject("root");
  auto& spit = w.scene().createObject("spit", &root);
  for (int i = 0; i < count; ++i) {
    auto& o = w.scene().createObject("o", &spit);
    tween::moveXTo(o.transform(), 5.0f, kForever);
  }
  auto& manager = eng::TweenManager::in(w.scene());
  for (auto _ : state) manager.step(1.0f / 60.0f, 1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweenPass_WorldMovesUnderParents)->Arg(200);

void BM_TweenPass_WorldMovesOfRoots(benchmark::State& state) {
  World w;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    auto& o = w.scene().createObject("o");
    tween::moveXTo(o.transform(), 5.0f, kForever);
  }
  auto& manager = eng::TweenManager::in(w.scene());
  for (auto _ : state) manager.step(1.0f / 60.0f, 1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweenPass_WorldMovesOfRoots)->Arg(200);

// What the transform's own world-space write costs at that depth, without any tween.
void BM_TransformSetPositionUnderParents(benchmark::State& state) {
  World w;
  auto& root = w.scene().createObject("root");
  auto& spit = w.scene().createObject("spit", &root);
  std::vector<eng::Transform*> ts;
  for (int i = 0; i < 200; ++i) ts.push_back(&w.scene().createObject("o", &spit).transform());
  float x = 0.0f;
  for (auto _ : state) {
    x += 0.001f;
    for (auto* t : ts) t->setPosition({x, 1, 2});
  }
}
BENCHMARK(BM_TransformSetPositionUnderParents);

void BM_TweenPass_MixedWithSequencesAndDelays(benchmark::State& state) {
  World w;
  std::vector<std::shared_ptr<eng::Material>> materials;
  for (int i = 0; i < 50; ++i) {
    auto& o = w.scene().createObject("o");
    auto m = std::make_shared<eng::Material>("m");
    m->setFloat("_Peel", 0.0f);
    materials.push_back(m);
    tween::materialFloat(m, "_Peel", 1.0f, kForever, o);
    tween::scaleTo(o.transform(), 2.0f, kForever).setDelay(kForever);  // waiting in its delay
    tween::sequence(o)
        .append(tween::moveYTo(o.transform(), 1.0f, kForever))
        .join(tween::rotateBy(o.transform(), {0, 360, 0}, kForever));
  }
  auto& manager = eng::TweenManager::in(w.scene());
  for (auto _ : state) manager.step(1.0f / 60.0f, 1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_TweenPass_MixedWithSequencesAndDelays);

// The whole frame, to see the tweens in proportion.
void BM_TweenFrame_Runtime200(benchmark::State& state) {
  World w;
  for (int i = 0; i < 200; ++i) {
    auto& o = w.scene().createObject("o");
    tween::moveTo(o.transform(), {1, 2, 3}, kForever, tween::Space::Local);
  }
  for (auto _ : state) w.runtime.step(1.0f / 60.0f);
}
BENCHMARK(BM_TweenFrame_Runtime200);

// Starting and finishing: each frame 20 short tweens are made and 20 end (steady churn).
void BM_TweenPass_Churn(benchmark::State& state) {
  World w;
  std::vector<eng::SceneObject*> objects;
  for (int i = 0; i < 200; ++i) objects.push_back(&w.scene().createObject("o"));
  int next = 0;
  for (auto _ : state) {
    for (int i = 0; i < 20; ++i) {
      tween::moveXTo(objects[next]->transform(), 1.0f, 0.15f);
      next = (next + 1) % 200;
    }
    w.runtime.step(1.0f / 60.0f);
  }
}
BENCHMARK(BM_TweenPass_Churn);

}  // namespace

int main(int argc, char** argv) {
  eng::log::logger().set_level(spdlog::level::warn);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
