// The cost of one 1/60 s frame of physics in a play scene: 180 kinematic peel pieces on three
// turning fruits, a kinematic trigger blade sweeping through one of them, 30 boxes flying about.
// Measured through our PhysicsWorld, and beside it the same scene built on Bullet directly and
// stepped with nothing around it: the floor our layer sits on.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "BareBulletScene.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace {

using namespace bench;

// ---- through the engine ----

struct EngineScene {
  eng::Runtime runtime;
  std::array<eng::SceneObject*, kFruits> fruits{};
  eng::SceneObject* blade = nullptr;
  std::vector<eng::SceneObject*> flyers;
  int frame = 0;

  EngineScene() {
    eng::log::logger().set_level(spdlog::level::warn);
    runtime.registerScene(0, "bench", [](eng::Scene&) {});
    runtime.loadScene(0);
    eng::Scene& s = *runtime.activeScene();
    const auto layout = piecesOnSphere();
    for (int f = 0; f < kFruits; ++f) {
      auto& fruit = s.createObject("fruit");
      fruit.transform().setPosition(fruitCentre(f));
      fruits[f] = &fruit;
      for (const auto& p : layout) {
        auto& piece = s.createObject("piece", &fruit);
        piece.transform().setLocalPosition(p.position);
        piece.transform().setLocalRotation(p.rotation);
        piece.addBehaviour<eng::BoxCollider>().setSize(kPieceSize);
        piece.addBehaviour<eng::RigidBody>().setKinematic(true);
      }
    }
    blade = &s.createObject("blade");
    auto& bladeCollider = blade->addBehaviour<eng::BoxCollider>();
    bladeCollider.setSize(kBladeSize);
    bladeCollider.setTrigger(true);
    blade->addBehaviour<eng::RigidBody>().setKinematic(true);
    for (int i = 0; i < kFlyers; ++i) {
      auto& f = s.createObject("flyer");
      f.addBehaviour<eng::BoxCollider>().setSize(kFlyerSize);
      f.addBehaviour<eng::RigidBody>();
      flyers.push_back(&f);
    }
    relaunch(0);
  }
  eng::Scene& scene() { return *runtime.activeScene(); }

  void relaunch(int round) {
    for (int i = 0; i < kFlyers; ++i) {
      const Launch l = launch(i, round);
      flyers[i]->transform().setPosition(l.position);
      flyers[i]->getBehaviour<eng::RigidBody>()->setVelocity(l.velocity);
    }
  }
  // What the game does to the scene in a frame: turn the fruits, move the blade.
  void animate() {
    for (auto* f : fruits) f->transform().rotate({0, 0, 1}, glm::degrees(kTurnPerFrame));
    blade->transform().setPosition({bladeX(frame), 0, 0});
    if (frame % kRelaunchEvery == 0) relaunch(frame / kRelaunchEvery);
    ++frame;
  }
};

void BM_PhysicsWorldFrame(benchmark::State& state) {
  EngineScene w;
  eng::PhysicsWorld& physics = w.scene().system<eng::PhysicsWorld>();
  for (int i = 0; i < 120; ++i) {  // bodies built, flyers in the air
    w.animate();
    physics.physicsStep(w.scene(), kFrame);
  }
  const auto stepsBefore = physics.stepCount();
  for (auto _ : state) {
    w.animate();
    physics.physicsStep(w.scene(), kFrame);
  }
  state.counters["bodies"] = static_cast<double>(physics.bodyCount());
  state.counters["steps/frame"] =
      static_cast<double>(physics.stepCount() - stepsBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PhysicsWorldFrame)->Unit(benchmark::kMicrosecond);

// ---- the same scene on Bullet alone ----

void BM_BareBulletFrame(benchmark::State& state) {
  BareScene w;
  for (int i = 0; i < 120; ++i) StepBareFrame(w, kFrame);
  int steps = 0;
  for (auto _ : state) steps += StepBareFrame(w, kFrame);
  state.counters["bodies"] = static_cast<double>(w.world.getNumCollisionObjects());
  state.counters["steps/frame"] = static_cast<double>(steps) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BareBulletFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
