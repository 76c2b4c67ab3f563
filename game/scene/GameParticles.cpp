/*
 * Creates the scene's particle systems and hands them to whatever starts them. BuildEffectsRig
 * makes the controller, BuildParticles fills its pointers with the sprays, frenzy, blender juice
 * and coins, and DeathEffect hangs three more systems on the knife's own object for
 * ParticlesOnShow to replay. Every system has playOnAwake off, so building the scene starts none
 * of them. The coin and death systems also take random streams of their own.
 */
#include "game/scene/GameParticles.h"

#include <cstdint>
#include <utility>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Scene.h"
#include "game/gameplay/ParticleController.h"
#include "game/gameplay/ParticlesOnShow.h"

namespace Tarnwick::Scenes {

namespace {

// Places the new object with setPosition, not relative to `parent`. Callers that want an offset
// from the parent, as the coins and the death effect do, pass zero and call setLocalPosition
// afterwards.
eng::ParticleSystem& System(eng::Scene& scene, eng::SceneObject& parent, const char* name, glm::vec3 position,
                            eng::ParticleSettings settings) {
  auto& object = scene.createObject(name, &parent);
  object.transform().setPosition(position);
  return object.addBehaviour<eng::ParticleSystem>(std::move(settings));
}

// `size` is the largest particle, and the smallest is half of it: 0.05 gives 0.025 to 0.05. At 60
// a second living at most 0.5 s, about 30 are alive at once, so the cap of a quarter of
// layout.maxParticles cuts the spray only when that setting is below 120.
eng::ParticleSettings Spray(const SceneLayout& layout, glm::vec4 colour, float size) {
  eng::ParticleSettings s;
  s.playOnAwake = false;
  s.looping = true;
  s.duration = 1.0f;
  s.startLifetime = eng::ParticleValue::between(0.25f, 0.5f);
  s.startSpeed = eng::ParticleValue::constant(layout.sparkSpeed * 0.25f);
  s.startSize = eng::ParticleValue::between(size * 0.5f, size);
  s.startColor = eng::ParticleColor::constant(colour);
  s.gravityModifier = 1.0f;
  s.simulationSpace = eng::ParticleSpace::World;
  s.maxParticles = layout.maxParticles / 4;
  s.rateOverTime = 60.0f;
  s.shape.kind = eng::ParticleShape::Kind::Cone;
  s.shape.radius = 0.05f;
  s.shape.angle = 35.0f;
  return s;
}

// Effects only looked at draw from streams of their own, so showing them never moves the layout's draws.
constexpr std::uint64_t kCoinStream = 0xc011b5u;
// DeathEffect counts up from this value, one stream for each of its three systems, so 0xdea7 to
// 0xdea9 are taken and another effect's stream must stay outside that range.
constexpr std::uint64_t kDeathStream = 0xdea7u;

// Gold coins spilling out of the prize pop-up. They ride with the camera, which rises after a claim, so
// they stay by the pop-up on the screen.
eng::ParticleSystem& CoinBurst(eng::Scene& scene, eng::Transform& camera, const SceneLayout& layout) {
  eng::ParticleSettings coins;
  coins.playOnAwake = false;
  coins.looping = false;
  coins.duration = 1.0f;
  coins.startLifetime = eng::ParticleValue::between(0.8f, 1.1f);
  coins.startSpeed = eng::ParticleValue::between(0.6f, 1.4f);
  coins.startSize = eng::ParticleValue::between(0.07f, 0.1f);
  coins.startColor = eng::ParticleColor::eitherOf({1.0f, 0.8f, 0.1f, 1.0f}, {1.0f, 0.92f, 0.45f, 1.0f});
  coins.gravityModifier = 0.35f;
  coins.maxParticles = 100;
  coins.rateOverTime = 0.0f;
  // With a rate of 0 and a burst of 0 coins the system emits nothing as built. Whoever shows the
  // prize has to set the burst's count first, and maxParticles limits it to 100.
  coins.bursts.push_back({0.0f, 0});
  coins.shape.kind = eng::ParticleShape::Kind::Sphere;
  coins.shape.radius = 0.08f;
  // The camera's object is the parent, which makes the offset set next follow the camera. World
  // simulation space, as Spray uses, would leave flying coins behind when the camera rises.
  auto& system = System(scene, camera.object(), "Coins", glm::vec3(0.0f), coins);
  system.transform().setLocalPosition(layout.coinBurstAt);
  system.useOwnRandom(kCoinStream);
  return system;
}

// Where an arm meets the blade: a flash, white-hot sparks and red shards, falling in the slow motion of a
// lost run. Hidden until the knife shows it; showing it again plays it from the start.
void DeathEffect(eng::Scene& scene, eng::SceneObject& effect, const SceneLayout& layout) {
  // A little towards the camera, so the blade and the fruit do not hide it.
  effect.transform().setPosition(layout.knifeDown + layout.knifeTriggerCenter + glm::vec3(0.0f, 0.0f, -0.6f));
  // Switched off before the replay behaviour and the systems are added, so the effect is never on
  // show while half built.
  effect.setActive(false);
  // The settings common to the three systems. Each is copied from `s` below, so a shared change
  // has to be made before the first copy. With no looping and a rate of 0, particles come from the
  // burst alone.
  eng::ParticleSettings s;
  s.playOnAwake = false;
  s.looping = false;
  s.duration = 0.1f;
  s.rateOverTime = 0.0f;
  s.simulationSpace = eng::ParticleSpace::World;
  s.shape.kind = eng::ParticleShape::Kind::Sphere;

  eng::ParticleSettings flash = s;
  flash.startLifetime = eng::ParticleValue::between(0.15f, 0.3f);
  flash.startSpeed = eng::ParticleValue::constant(0.0f);
  flash.startSize = eng::ParticleValue::between(1.2f, 1.6f);
  flash.startColor = eng::ParticleColor::eitherOf({1.0f, 0.95f, 0.8f, 0.9f}, {1.0f, 0.35f, 0.2f, 0.8f});
  flash.maxParticles = 2;
  // The burst equals maxParticles here and in the sparks and shards (2, 60 and 24), so raising one
  // without the other would not add particles.
  flash.bursts.push_back({0.0f, 2});
  flash.shape.radius = 0.02f;

  eng::ParticleSettings sparks = s;
  sparks.startLifetime = eng::ParticleValue::between(0.25f, 0.6f);
  sparks.startSpeed = eng::ParticleValue::between(3.0f, 7.0f);
  sparks.startSize = eng::ParticleValue::between(0.06f, 0.12f);
  sparks.startColor = eng::ParticleColor::randomBetween({1.0f, 1.0f, 0.85f, 1.0f}, {1.0f, 0.75f, 0.2f, 1.0f});
  sparks.gravityModifier = 0.8f;
  sparks.maxParticles = 60;
  sparks.bursts.push_back({0.0f, 60});
  sparks.shape.radius = 0.1f;

  // Shards are larger, slower and heavier than sparks: gravity 1.2 against 0.8, and a speed of at
  // most 3 against 7, so they drop nearer the blade and last longer.
  eng::ParticleSettings shards = s;
  shards.startLifetime = eng::ParticleValue::between(0.5f, 0.9f);
  shards.startSpeed = eng::ParticleValue::between(1.5f, 3.0f);
  shards.startSize = eng::ParticleValue::between(0.14f, 0.24f);
  shards.startColor = eng::ParticleColor::randomBetween({0.95f, 0.15f, 0.1f, 1.0f}, {0.6f, 0.05f, 0.05f, 1.0f});
  shards.gravityModifier = 1.2f;
  shards.maxParticles = 24;
  shards.bursts.push_back({0.0f, 24});
  shards.shape.radius = 0.15f;

  auto& replay = effect.addBehaviour<Behaviours::ParticlesOnShow>();
  std::uint64_t stream = kDeathStream;
  // The order of this list decides the streams: Flash draws from the first, Sparks from the next,
  // Shards from the last. Reordering or inserting an entry changes the random draws of those after
  // it.
  for (auto [name, settings] : {std::pair{"Flash", flash}, std::pair{"Sparks", sparks}, std::pair{"Shards", shards}}) {
    auto& system = System(scene, effect, name, glm::vec3(0.0f), settings);
    system.transform().setLocalPosition(glm::vec3(0.0f));
    system.useOwnRandom(stream++);
    replay.systems.push_back(&system);
  }
}

void BuildParticles(eng::Scene& scene, eng::SceneObject& parent, Views::ParticleController& controller,
                    const SceneLayout& layout, eng::Transform& camera) {
  // Cut sparks and juice burst from the knife's edge, flying up and to the side like the pieces.
  const glm::vec3 edge = layout.knifeDown;
  controller.spark = &System(scene, parent, "Spark", edge, Spray(layout, {1.0f, 0.95f, 0.7f, 1.0f}, 0.05f));
  controller.water = &System(scene, parent, "Water", edge, Spray(layout, {1.0f, 0.6f, 0.1f, 1.0f}, 0.09f));
  // System sets only a position, so the two cones are turned here, after creation, and both get
  // the same direction.
  for (auto* system : {controller.spark, controller.water})
    system->object().transform().setLocalEulerAngles({-60.0f, -30.0f, 0.0f});

  // At 80 a second living up to 0.8 s, about 64 particles are alive at once, so the cap bites when
  // layout.maxParticles is below 256.
  eng::ParticleSettings fever;
  fever.playOnAwake = false;
  fever.startLifetime = eng::ParticleValue::between(0.4f, 0.8f);
  fever.startSpeed = eng::ParticleValue::between(1.0f, 2.5f);
  fever.startSize = eng::ParticleValue::between(0.05f, 0.12f);
  fever.startColor = eng::ParticleColor::randomBetween({1.0f, 0.85f, 0.2f, 1.0f}, {1.0f, 0.4f, 0.1f, 1.0f});
  fever.maxParticles = layout.maxParticles / 4;
  fever.rateOverTime = 80.0f;
  fever.shape.kind = eng::ParticleShape::Kind::Sphere;
  fever.shape.radius = 0.8f;
  controller.fever = &System(scene, parent, "Fever", {0.0f, 0.0f, 0.0f}, fever);

  eng::ParticleSettings juice;
  juice.playOnAwake = false;
  juice.startLifetime = eng::ParticleValue::between(0.5f, 1.0f);
  juice.startSpeed = eng::ParticleValue::between(0.3f, 0.8f);
  juice.startSize = eng::ParticleValue::between(0.08f, 0.16f);
  juice.maxParticles = layout.maxParticles / 4;
  juice.rateOverTime = 60.0f;
  juice.shape.kind = eng::ParticleShape::Kind::Sphere;
  juice.shape.radius = 0.5f;
  controller.blendWater = &System(scene, parent, "BlendWater", layout.blender, juice);

  // Unlike the systems above, this one hangs under the camera and not under `parent`; the
  // controller only points to it.
  controller.coinSystem = &CoinBurst(scene, camera, layout);
}

}  // namespace

// The returned rig holds a reference to a behaviour living in the scene, so it must not be used
// after the scene is gone. `deathEffect` comes back inactive.
EffectsRig BuildEffectsRig(eng::Scene& scene, const SceneLayout& layout, eng::Transform& camera,
                           eng::SceneObject& deathEffect) {
  auto& effects = scene.createObject("Effects");
  auto& particles = effects.addBehaviour<Views::ParticleController>();
  particles.timerSet = layout.cutEffectSeconds;
  BuildParticles(scene, effects, particles, layout, camera);
  DeathEffect(scene, deathEffect, layout);
  return {particles};
}

}  // namespace Tarnwick::Scenes
