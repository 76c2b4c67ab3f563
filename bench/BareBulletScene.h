// The physics scene the benchmarks share: 180 kinematic peel pieces on three turning fruits, a
// kinematic trigger blade sweeping through one of them, 30 boxes flying about; and that scene built
// on Bullet directly and stepped with nothing around it, the floor our layers sit on.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace bench {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFruits = 3;
constexpr int kPiecesPerFruit = 60;
constexpr int kFlyers = 30;
constexpr float kFruitRadius = 1.0f;
constexpr float kFruitSpacing = 3.0f;
constexpr float kTurnPerFrame = glm::radians(2.0f);  // about the spit (z)
constexpr int kRelaunchEvery = 90;                   // frames
inline const glm::vec3 kPieceSize{0.28f, 0.28f, 0.06f};
inline const glm::vec3 kBladeSize{0.05f, 0.8f, 1.4f};
inline const glm::vec3 kFlyerSize{0.15f};

// Pieces spread evenly over a sphere (a Fibonacci lattice), each lying flat on it.
struct PieceLayout {
  glm::vec3 position;
  glm::quat rotation;
};
inline std::vector<PieceLayout> piecesOnSphere() {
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

inline glm::vec3 fruitCentre(int f) { return {(f - 1) * kFruitSpacing, 0, 0}; }
// Back and forth through the middle fruit.
inline float bladeX(int frame) {
  const float phase = std::fmod(frame * 0.02f, 4.0f);
  return -2.0f + (phase < 2.0f ? phase : 4.0f - phase) * 2.0f;
}
// A deterministic spread of launches from below the fruits.
struct Launch {
  glm::vec3 position, velocity;
};
inline Launch launch(int i, int round) {
  const std::uint32_t h = static_cast<std::uint32_t>(i * 2654435761u + round * 40503u);
  const float a = static_cast<float>(h % 1000) / 1000.0f;
  const float b = static_cast<float>((h / 1000) % 1000) / 1000.0f;
  return {{(i % 10 - 4.5f) * 0.8f, -3.0f, (b - 0.5f) * 0.8f}, {(a - 0.5f) * 3.0f, 9.0f + 2.0f * b, 0.0f}};
}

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

// One frame of the bare scene: moved as the game would move it, then stepped as our world steps.
inline int StepBareFrame(BareScene& w, float frame) {
  w.animate();
  return w.world.stepSimulation(frame, eng::PhysicsWorld::kMaxStepsPerFrame, eng::PhysicsWorld::kFixedDeltaTime);
}

}  // namespace bench
