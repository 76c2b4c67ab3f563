// Particles simulated on the CPU for small effects (juice drops, sparkles): a cycle of `duration`
// seconds that emits at a rate and in bursts from a sphere or a cone, particles that fly, fall
// with gravity and expire. A render list gathers them each frame as dots. Stepped in the animation pass
// by the scene's ParticleWorld, with the runtime's Random, so a run is the same for the same seed.
// Storage is reserved for maxParticles up front: a running system does not allocate.
#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Random.h"
#include "engine/scene3d/Billboard.h"

namespace eng {

struct Particle {
  glm::vec3 position{0.0f};  // in the system's space (see ParticleSpace)
  glm::vec3 velocity{0.0f};
  glm::vec4 color{1.0f};
  float size = 1.0f;
  float age = 0.0f;
  float lifetime = 1.0f;
  float normalizedAge() const { return age / lifetime; }
};

// A number that is either constant or drawn afresh, evenly, from [min, max] for each particle.
struct ParticleValue {
  float min = 0.0f;
  float max = 0.0f;
  static ParticleValue constant(float value) { return {value, value}; }
  static ParticleValue between(float a, float b) { return {a, b}; }
  float pick(Random& random) const;
};

struct ParticleColor {
  enum class Mode {
    Constant,       // always `a`
    RandomBetween,  // a random blend from `a` to `b`
    EitherOf,       // `a` or `b`, even odds
  };
  Mode mode = Mode::Constant;
  glm::vec4 a{1.0f};
  glm::vec4 b{1.0f};
  static ParticleColor constant(glm::vec4 color) { return {Mode::Constant, color, color}; }
  static ParticleColor randomBetween(glm::vec4 a, glm::vec4 b) { return {Mode::RandomBetween, a, b}; }
  static ParticleColor eitherOf(glm::vec4 a, glm::vec4 b) { return {Mode::EitherOf, a, b}; }
  glm::vec4 pick(Random& random) const;
};

struct ParticleBurst {
  float time = 0.0f;  // seconds into the cycle
  int count = 0;
};

// Local: particles move with the system's object (positions are relative to it). World: once
// emitted they stay where they are in the world when the object moves.
enum class ParticleSpace { Local, World };

struct ParticleShape {
  enum class Kind {
    Sphere,  // from anywhere inside the ball, flying outwards
    Cone,    // from a disc across the object's +Z axis, flying along +Z, spread up to `angle`
  };
  Kind kind = Kind::Cone;
  float radius = 1.0f;
  float angle = 25.0f;  // degrees off the axis at the rim of the cone (0 to 90)
};

struct ParticleSettings {
  float duration = 5.0f;  // seconds of one emission cycle
  bool looping = true;
  bool playOnAwake = true;
  ParticleValue startLifetime = ParticleValue::constant(5.0f);
  ParticleValue startSpeed = ParticleValue::constant(5.0f);
  ParticleValue startSize = ParticleValue::constant(1.0f);
  ParticleColor startColor;
  float gravityModifier = 0.0f;  // times 9.81 m/s² down the world's -Y
  ParticleSpace simulationSpace = ParticleSpace::Local;
  int maxParticles = 1000;     // emission past this is dropped
  float rateOverTime = 10.0f;  // particles per second while emitting
  std::vector<ParticleBurst> bursts;
  ParticleShape shape;
  bool unscaledTime = false;
};

class ParticleSystem : public Behaviour, public BillboardSource {
 public:
  ParticleSystem() : ParticleSystem(ParticleSettings{}) {}
  explicit ParticleSystem(ParticleSettings settings);

  const ParticleSettings& settings() const { return settings_; }
  // Checks the settings (bad values are logged and replaced) and reserves room for maxParticles;
  // particles beyond a smaller maximum are dropped.
  void setSettings(ParticleSettings settings);

  // Starts a cycle from its beginning, unless one is emitting already.
  void play();
  // Stops emitting; the particles out there live on unless `clear`.
  void stop(bool clear = false);
  void clear() { particles_.clear(); }
  // From play() until stop(), or, without looping, until the cycle is over and the last particle gone.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  bool isAlive() const { return playing_ || !particles_.empty(); }

  // That many particles now, whether playing or not (as many as fit under maxParticles).
  void emit(int count);

  std::span<const Particle> particles() const { return particles_; }
  std::size_t particleCount() const { return particles_.size(); }
  std::size_t capacity() const { return particles_.capacity(); }
  // Seconds into the current cycle.
  float time() const { return time_; }

  // Draws from a stream of its own from now on instead of the runtime's: an effect that is only looked at
  // then never moves the draws the rest of the game takes from the shared source.
  void useOwnRandom(std::uint64_t seed) { ownRandom_.emplace(seed); }

  // One step by hand; the ParticleWorld calls it each frame with the frame's delta.
  void simulate(float deltaSeconds);

  // Particles already flying stay visible after the system stops emitting, or is disabled.
  bool hasBillboards() const override { return !particles_.empty(); }
  void addBillboards(std::vector<Billboard>& out) const override;

  void awake() override;
  void onDestroy() override;

 private:
  void emitNow(int count);
  void advanceEmission(float deltaSeconds);

  ParticleSettings settings_;
  std::optional<Random> ownRandom_;
  std::vector<Particle> particles_;
  float time_ = 0.0f;
  float rateCarry_ = 0.0f;  // the part of a particle the rate owed last frame
  bool playing_ = false;
  bool emitting_ = false;
};

}  // namespace eng
