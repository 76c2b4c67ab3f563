// The cost of one 1/60 s frame of physics in a play scene: 180 kinematic peel pieces on three
// turning fruits, a kinematic trigger blade sweeping through one of them, 30 boxes flying about.
// Measured through our PhysicsWorld, and beside it the same scene built on Bullet directly and
// stepped with nothing around it: the floor our layer sits on.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFruits = 3;
constexpr int kPiecesPerFruit = 60;
constexpr int kFlyers = 30;
constexpr float kFruitRadius = 1.0f;
constexpr float kFruitSpacing = 3.0f;
constexpr float kTurnPerFrame = glm::radians(2.0f);  // about the spit (z)
constexpr int kRelaunchEvery = 90;                   // frames
const glm::vec3 kPieceSize{0.28f, 0.28f, 0.06f};
const glm::vec3 kBladeSize{0.05f, 0.8f, 1.4f};
const glm::vec3 kFlyerSize{0.15f};

// Pieces spread evenly over a sphere (a Fibonacci lattice), each lying flat on it.
struct PieceLayout {
  glm::vec3 position;
  glm::quat rotation;
};
std::vector<PieceLayout> piecesOnSphere() {
  std::vector<PieceLayout> out;
  const float golden = 3.14159265f * (3.0f - std::sqrt(5.0f));
  for (int i = 0; i < kPiecesPerFruit; ++i) {
    const float y = 1.0f - 2.0f * (i + 0.5f) / kPiecesPerFruit;
    const float r = std::sqrt(1.0f - y * y);
    const glm::vec3 n(std::cos(golden * i) * r, y, std::sin(golden * i) * r);
    out.push_back({n * kFruitRadius, glm::rotation(glm::vec3(0, 0, 1), n)});
  }
  return out;
}

glm::vec3 fruitCentre(int f) { return {(f - 1) * kFruitSpacing, 0, 0}; }
// Back and forth through the middle fruit.
float bladeX(int frame) {
  const float phase = std::fmod(frame * 0.02f, 4.0f);
  return -2.0f + (phase < 2.0f ? phase : 4.0f - phase) * 2.0f;
}
// A deterministic spread of launches from below the fruits.
struct Launch {
  glm::vec3 position, velocity;
};
Launch launch(int i, int round) {
  const std::uint32_t h = static_cast<std::uint32_t>(i * 2654435761u + round * 40503u);
  const float a = static_cast<float>(h % 1000) / 1000.0f;
  const float b = static_cast<float>((h / 1000) % 1000) / 1000.0f;
  return {{(i % 10 - 4.5f) * 0.8f, -3.0f, (b - 0.5f) * 0.8f}, {(a - 0.5f) * 3.0f, 9.0f + 2.0f * b, 0.0f}};
}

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

struct BareScene {
  // Kinematic pieces meet only the blade and the flyers; the blade is a trigger.
  enum Group : int { kDynamicGroup = 1, kPieceGroup = 2, kBladeGroup = 4 };

  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  btBoxShape pieceShape{btVector3(kPieceSize.x, kPieceSize.y, kPieceSize.z) * 0.5f};
  btBoxShape bladeShape{btVector3(kBladeSize.x, kBladeSize.y, kBladeSize.z) * 0.5f};
  btBoxShape flyerShape{btVector3(kFlyerSize.x, kFlyerSize.y, kFlyerSize.z) * 0.5f};
  std::vector<std::unique_ptr<btRigidBody>> pieces, flyers;
  std::unique_ptr<btRigidBody> blade;
  std::vector<PieceLayout> layout = piecesOnSphere();
  std::array<float, kFruits> angle{};
  int frame = 0;

  static btTransform pose(glm::vec3 p, glm::quat q) {
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z));
  }

  std::unique_ptr<btRigidBody> kinematic(btCollisionShape& shape, const btTransform& t, int group, int mask,
                                         bool trigger) {
    auto body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0.0f, nullptr, &shape));
    body->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                            (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    body->setActivationState(DISABLE_DEACTIVATION);
    body->setWorldTransform(t);
    world.addRigidBody(body.get(), group, mask);
    return body;
  }

  BareScene() {
    pieceShape.setMargin(0.006f);
    bladeShape.setMargin(0.005f);
    world.setGravity(btVector3(0, -9.81f, 0));
    for (int f = 0; f < kFruits; ++f)
      for (const auto& p : layout)
        pieces.push_back(kinematic(pieceShape, pose(fruitCentre(f) + p.position, p.rotation), kPieceGroup,
                                   kDynamicGroup | kBladeGroup, false));
    blade = kinematic(bladeShape, pose({bladeX(0), 0, 0}, glm::quat(1, 0, 0, 0)), kBladeGroup,
                      kDynamicGroup | kPieceGroup, true);
    btVector3 inertia;
    flyerShape.calculateLocalInertia(1.0f, inertia);
    for (int i = 0; i < kFlyers; ++i) {
      auto body =
          std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(1.0f, nullptr, &flyerShape, inertia));
      world.addRigidBody(body.get(), kDynamicGroup, kDynamicGroup | kPieceGroup | kBladeGroup);
      flyers.push_back(std::move(body));
    }
    relaunch(0);
  }
  ~BareScene() {
    for (auto& b : flyers) world.removeRigidBody(b.get());
    for (auto& b : pieces) world.removeRigidBody(b.get());
    world.removeRigidBody(blade.get());
  }

  void relaunch(int round) {
    for (int i = 0; i < kFlyers; ++i) {
      const Launch l = launch(i, round);
      flyers[i]->setWorldTransform(pose(l.position, glm::quat(1, 0, 0, 0)));
      flyers[i]->setLinearVelocity(btVector3(l.velocity.x, l.velocity.y, l.velocity.z));
      flyers[i]->activate(true);
    }
  }
  void animate() {
    for (int f = 0; f < kFruits; ++f) {
      angle[f] += kTurnPerFrame;
      const glm::quat turn = glm::angleAxis(angle[f], glm::vec3(0, 0, 1));
      for (int i = 0; i < kPiecesPerFruit; ++i) {
        const PieceLayout& p = layout[i];
        pieces[f * kPiecesPerFruit + i]->setWorldTransform(pose(fruitCentre(f) + turn * p.position, turn * p.rotation));
      }
    }
    blade->setWorldTransform(pose({bladeX(frame), 0, 0}, glm::quat(1, 0, 0, 0)));
    if (frame % kRelaunchEvery == 0) relaunch(frame / kRelaunchEvery);
    ++frame;
  }
};

void BM_BareBulletFrame(benchmark::State& state) {
  BareScene w;
  for (int i = 0; i < 120; ++i) {
    w.animate();
    w.world.stepSimulation(kFrame, eng::PhysicsWorld::kMaxStepsPerFrame, eng::PhysicsWorld::kFixedDeltaTime);
  }
  int steps = 0;
  for (auto _ : state) {
    w.animate();
    steps += w.world.stepSimulation(kFrame, eng::PhysicsWorld::kMaxStepsPerFrame, eng::PhysicsWorld::kFixedDeltaTime);
  }
  state.counters["bodies"] = static_cast<double>(w.world.getNumCollisionObjects());
  state.counters["steps/frame"] = static_cast<double>(steps) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BareBulletFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
