#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/ParticleWorld.h"
#include "engine/core/SceneObject.h"
#include "support/CapturedLog.h"
#include "tests/engine/anim/AnimWorld.h"

namespace {

using animtest::AnimWorld;
using eng::ParticleColor;
using eng::ParticleSettings;
using eng::ParticleSystem;
using eng::ParticleValue;

// Bursts only, no steady rate, one cycle: counts are then exact.
ParticleSettings burstsOnly(std::vector<eng::ParticleBurst> bursts, float duration = 1.0f) {
  ParticleSettings s;
  s.duration = duration;
  s.looping = false;
  s.rateOverTime = 0.0f;
  s.startLifetime = ParticleValue::constant(10.0f);
  s.bursts = std::move(bursts);
  return s;
}

TEST(ParticleSystem, BurstsFireOnceEachAtTheirTime) {
  AnimWorld w;
  auto& splash = w.object("Splash").addBehaviour<ParticleSystem>(burstsOnly({{0.0f, 5}, {0.5f, 3}, {1.0f, 2}}));
  EXPECT_TRUE(splash.isPlaying()) << "plays on awake";
  struct Expect {
    float after;
    std::size_t count;
  };
  for (const Expect& e : std::vector<Expect>{{0.25f, 5}, {0.5f, 5}, {0.75f, 8}, {1.0f, 10}, {2.0f, 10}}) {
    while (splash.time() < e.after && splash.isEmitting()) w.step();
    EXPECT_EQ(splash.particleCount(), e.count) << "after " << e.after << " s";
  }
  EXPECT_FALSE(splash.isEmitting());
  EXPECT_TRUE(splash.isPlaying()) << "a finished cycle plays on while its particles live";
}

TEST(ParticleSystem, LoopingCycleRepeatsItsBurstsAndRate) {
  AnimWorld w;
  auto settings = burstsOnly({{0.0f, 4}}, 0.5f);
  settings.looping = true;
  settings.rateOverTime = 8.0f;
  auto& fountain = w.object("Fountain").addBehaviour<ParticleSystem>(settings);
  w.step(0.25f, 4);  // two whole cycles: two bursts, and 8 per second for 1 s
  EXPECT_EQ(fountain.particleCount(), 2u * 4u + 8u);
  w.step(0.1f);  // a third cycle has begun
  EXPECT_EQ(fountain.particleCount(), 3u * 4u + 8u);
}

TEST(ParticleSystem, NeverHoldsMoreThanMaxParticlesNorGrowsItsStorage) {
  AnimWorld w;
  auto settings = burstsOnly({{0.0f, 50}});
  settings.looping = true;
  settings.rateOverTime = 1000.0f;
  settings.maxParticles = 20;
  auto& sparks = w.object("Sparks").addBehaviour<ParticleSystem>(settings);
  const std::size_t capacity = sparks.capacity();
  const auto* storage = sparks.particles().data();
  EXPECT_GE(capacity, 20u);
  for (int frame = 0; frame < 40; ++frame) {
    w.step(0.1f);
    sparks.emit(7);
    ASSERT_LE(sparks.particleCount(), 20u) << "frame " << frame;
  }
  EXPECT_EQ(sparks.particleCount(), 20u);
  EXPECT_EQ(sparks.capacity(), capacity);
  EXPECT_EQ(sparks.particles().data(), storage) << "no reallocation while running";
}

TEST(ParticleSystem, StartColourComesFromItsPick) {
  AnimWorld w;
  const glm::vec4 pulp(1, 0.5f, 0, 1), skin(0, 1, 0, 0.5f);
  auto& either = w.object("Either").addBehaviour<ParticleSystem>(burstsOnly({}));
  auto settings = either.settings();
  settings.startColor = ParticleColor::eitherOf(pulp, skin);
  either.setSettings(settings);
  either.emit(200);
  int pulps = 0, skins = 0;
  for (const auto& p : either.particles()) {
    pulps += p.color == pulp;
    skins += p.color == skin;
  }
  EXPECT_EQ(pulps + skins, 200) << "each is one of the two";
  EXPECT_GT(pulps, 60);
  EXPECT_GT(skins, 60);

  auto& blend = w.object("Blend").addBehaviour<ParticleSystem>(burstsOnly({}));
  settings.startColor = ParticleColor::randomBetween(pulp, skin);
  blend.setSettings(settings);
  blend.emit(200);
  float lowest = 1, highest = 0;
  for (const auto& p : blend.particles()) {
    // On the line from pulp to skin: the second channel tells how far along.
    const float t = (p.color.y - pulp.y) / (skin.y - pulp.y);
    const glm::vec4 onLine = pulp + (skin - pulp) * t;
    for (int i = 0; i < 4; ++i) ASSERT_NEAR(p.color[i], onLine[i], 1e-5f);
    lowest = std::min(lowest, t);
    highest = std::max(highest, t);
  }
  EXPECT_LT(lowest, 0.1f);
  EXPECT_GT(highest, 0.9f);
}

TEST(ParticleSystem, ParticlesExpireAfterTheirLifetimeAndThenThePlayIsOver) {
  AnimWorld w;
  auto settings = burstsOnly({{0.0f, 6}}, 0.25f);
  settings.startLifetime = ParticleValue::constant(1.0f);
  auto& drops = w.object("Drops").addBehaviour<ParticleSystem>(settings);
  w.step();
  ASSERT_EQ(drops.particleCount(), 6u);
  w.step(0.25f, 3);
  EXPECT_EQ(drops.particleCount(), 6u);
  EXPECT_TRUE(drops.isPlaying());
  w.step();
  EXPECT_EQ(drops.particleCount(), 0u) << "a second old";
  EXPECT_FALSE(drops.isPlaying());
  EXPECT_FALSE(drops.isAlive());
}

TEST(ParticleSystem, StopEndsEmissionAndClearRemovesTheParticles) {
  AnimWorld w;
  auto settings = burstsOnly({{0.0f, 10}});
  settings.looping = true;
  settings.rateOverTime = 20.0f;
  auto& a = w.object("A").addBehaviour<ParticleSystem>(settings);
  auto& b = w.object("B").addBehaviour<ParticleSystem>(settings);
  w.step();
  a.stop();
  b.stop(true);
  EXPECT_FALSE(a.isPlaying());
  EXPECT_EQ(a.particleCount(), 15u) << "kept";
  EXPECT_EQ(b.particleCount(), 0u);
  w.step(0.25f, 4);
  EXPECT_EQ(a.particleCount(), 15u) << "no more emitted";
  EXPECT_EQ(b.particleCount(), 0u);

  b.play();
  w.step();
  EXPECT_EQ(b.particleCount(), 15u) << "play starts the cycle over, its burst included";
}

TEST(ParticleSystem, FliesFallsAndFollowsItsSimulationSpace) {
  AnimWorld w;
  ParticleSettings s;
  s.playOnAwake = false;
  s.startSpeed = ParticleValue::constant(2.0f);
  s.startLifetime = ParticleValue::constant(10.0f);
  s.shape = {eng::ParticleShape::Kind::Cone, 0.0f, 0.0f};  // a point firing straight along +Z
  s.gravityModifier = 1.0f;
  auto& local = w.object("Local", nullptr, {5, 0, 0});
  auto& localSystem = local.addBehaviour<ParticleSystem>(s);
  s.simulationSpace = eng::ParticleSpace::World;
  auto& world = w.object("World", nullptr, {5, 0, 0});
  world.transform().setLocalEulerAngles({0, 90, 0});  // +Z turned to +X
  auto& worldSystem = world.addBehaviour<ParticleSystem>(s);
  localSystem.emit(1);
  worldSystem.emit(1);
  w.step(0.5f);

  const auto& lp = localSystem.particles()[0];
  EXPECT_NEAR(lp.position.x, 0.0f, 1e-4f) << "relative to its object";
  EXPECT_NEAR(lp.position.z, 1.0f, 1e-4f);
  EXPECT_NEAR(lp.position.y, -9.81f * 0.25f, 1e-4f) << "one semi-implicit step of gravity";
  const auto& wp = worldSystem.particles()[0];
  EXPECT_NEAR(wp.position.x, 6.0f, 1e-4f);
  EXPECT_NEAR(wp.position.z, 0.0f, 1e-4f);
}

TEST(ParticleSystem, SphereShapeEmitsInsideTheBallFlyingOutwards) {
  AnimWorld w;
  ParticleSettings s = burstsOnly({});
  s.shape = {eng::ParticleShape::Kind::Sphere, 0.5f, 0.0f};
  s.startSpeed = ParticleValue::between(1.0f, 3.0f);
  auto& juice = w.object("Juice").addBehaviour<ParticleSystem>(s);
  juice.emit(100);
  for (const auto& p : juice.particles()) {
    ASSERT_LE(glm::length(p.position), 0.5f + 1e-5f);
    const float speed = glm::length(p.velocity);
    ASSERT_GE(speed, 1.0f - 1e-4f);
    ASSERT_LE(speed, 3.0f + 1e-4f);
    if (glm::length(p.position) > 1e-3f) {
      ASSERT_GT(glm::dot(glm::normalize(p.position), p.velocity / speed), 0.999f);
    }
  }
}

TEST(ParticleSystem, SameSeedSameParticles) {
  auto run = [](std::uint64_t seed) {
    AnimWorld w;
    w.runtime.random().setSeed(seed);
    ParticleSettings s;
    s.startSpeed = ParticleValue::between(1.0f, 4.0f);
    s.startColor = ParticleColor::randomBetween({1, 0, 0, 1}, {0, 0, 1, 1});
    s.shape.kind = eng::ParticleShape::Kind::Sphere;
    auto& p = w.object("P").addBehaviour<ParticleSystem>(s);
    w.step(0.25f, 8);
    std::vector<float> out;
    for (const auto& q : p.particles()) out.insert(out.end(), {q.position.x, q.position.y, q.color.x, q.size});
    return out;
  };
  EXPECT_EQ(run(7), run(7));
  EXPECT_NE(run(7), run(8));
}

TEST(ParticleSystem, InactiveSystemsHoldStillAndDestroyedOnesLeaveTheWorld) {
  AnimWorld w;
  auto& holder = w.object("Holder");
  auto& p = holder.addBehaviour<ParticleSystem>(burstsOnly({{0.0f, 3}}));
  w.step();
  holder.setActive(false);
  w.step(0.25f, 4);
  EXPECT_EQ(p.time(), 0.25f);
  EXPECT_EQ(w.scene().system<eng::ParticleWorld>().size(), 1u);
  w.scene().destroy(holder);
  w.step();
  EXPECT_EQ(w.scene().system<eng::ParticleWorld>().size(), 0u);
}

TEST(ParticleSystem, BadSettingsAreRepaired) {
  testsupport::CapturedLog log(spdlog::level::warn);
  AnimWorld w;
  ParticleSettings s;
  s.duration = -1.0f;
  s.maxParticles = -5;
  s.startLifetime = ParticleValue::between(2.0f, -1.0f);
  s.shape.angle = 400.0f;
  auto& p = w.object("P").addBehaviour<ParticleSystem>(s);
  EXPECT_GT(p.settings().duration, 0.0f);
  EXPECT_EQ(p.settings().maxParticles, 0);
  EXPECT_GT(p.settings().startLifetime.min, 0.0f);
  EXPECT_EQ(p.settings().shape.angle, 90.0f);
  p.emit(5);
  EXPECT_EQ(p.particleCount(), 0u);
  EXPECT_TRUE(log.saw("particle duration"));
}

}  // namespace
