#include "game/scene/GameParticles.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Scene.h"
#include "game/gameplay/ParticleController.h"

namespace Tarnwick::Scenes {

namespace {

eng::ParticleSystem& System(eng::Scene& scene, eng::SceneObject& parent, const char* name, glm::vec3 position,
                            eng::ParticleSettings settings) {
  auto& object = scene.createObject(name, &parent);
  object.transform().setPosition(position);
  return object.addBehaviour<eng::ParticleSystem>(std::move(settings));
}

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

void BuildParticles(eng::Scene& scene, eng::SceneObject& parent, Views::ParticleController& controller,
                    const SceneLayout& layout) {
  // Cut sparks and juice burst from the knife's edge, flying up and to the side like the pieces.
  const glm::vec3 edge = layout.knifeDown;
  controller.spark = &System(scene, parent, "Spark", edge, Spray(layout, {1.0f, 0.95f, 0.7f, 1.0f}, 0.05f));
  controller.water = &System(scene, parent, "Water", edge, Spray(layout, {1.0f, 0.6f, 0.1f, 1.0f}, 0.09f));
  for (auto* system : {controller.spark, controller.water})
    system->object().transform().setLocalEulerAngles({-60.0f, -30.0f, 0.0f});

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

  eng::ParticleSettings coins;
  coins.playOnAwake = false;
  coins.looping = false;
  coins.duration = 1.0f;
  coins.startLifetime = eng::ParticleValue::constant(1.0f);
  coins.startSpeed = eng::ParticleValue::between(2.0f, 4.0f);
  coins.startSize = eng::ParticleValue::constant(0.12f);
  coins.startColor = eng::ParticleColor::constant({1.0f, 0.84f, 0.1f, 1.0f});
  coins.gravityModifier = 0.6f;
  coins.maxParticles = 100;
  coins.rateOverTime = 0.0f;
  coins.bursts.push_back({0.0f, 0});
  coins.shape.kind = eng::ParticleShape::Kind::Sphere;
  coins.shape.radius = 0.2f;
  controller.coinSystem = &System(scene, parent, "Coins", layout.cameraUp + glm::vec3(0.0f, -1.0f, 3.0f), coins);
}

}  // namespace

EffectsRig BuildEffectsRig(eng::Scene& scene, const SceneLayout& layout) {
  auto& effects = scene.createObject("Effects");
  auto& particles = effects.addBehaviour<Views::ParticleController>();
  particles.timerSet = layout.cutEffectSeconds;
  BuildParticles(scene, effects, particles, layout);
  return {particles};
}

}  // namespace Tarnwick::Scenes
