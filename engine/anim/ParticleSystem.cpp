#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>

#include "engine/anim/ParticleWorld.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace eng {

namespace {

constexpr float kGravity = 9.81f;
constexpr float kShortestCycle = 0.01f;
constexpr float kShortestLifetime = 1e-3f;
constexpr int kMostParticles = 100000;
// A long frame on a very short looping cycle could spin; past this many cycles a frame gives up the rest.
constexpr int kMostCyclesPerStep = 1000;

bool finite(float v) { return std::isfinite(v); }

void checkValue(ParticleValue& v, float lowest, float fallback, const char* what) {
  if (!finite(v.min) || !finite(v.max)) {
    log::error("particle {} is not a number; using {}", what, fallback);
    v = ParticleValue::constant(fallback);
  }
  if (v.min > v.max) std::swap(v.min, v.max);
  if (v.min < lowest) {
    log::error("particle {} reaches {}, below {}; raised", what, v.min, lowest);
    v.min = lowest;
    v.max = std::max(v.max, lowest);
  }
}

glm::vec3 randomDirection(Random& random) {
  const float z = random.range(-1.0f, 1.0f);
  const float phi = random.range(0.0f, glm::two_pi<float>());
  const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(phi), r * std::sin(phi), z};
}

}  // namespace

float ParticleValue::pick(Random& random) const { return min == max ? min : random.range(min, max); }

glm::vec4 ParticleColor::pick(Random& random) const {
  switch (mode) {
    case Mode::Constant:
      return a;
    case Mode::RandomBetween:
      return a + (b - a) * random.value();
    case Mode::EitherOf:
      return random.range(0, 2) == 0 ? a : b;
  }
  return a;
}

ParticleSystem::ParticleSystem(ParticleSettings settings) { setSettings(std::move(settings)); }

void ParticleSystem::setSettings(ParticleSettings s) {
  if (!finite(s.duration) || s.duration < kShortestCycle) {
    log::error("particle duration {} is too short; using {} s", s.duration, kShortestCycle);
    s.duration = kShortestCycle;
  }
  checkValue(s.startLifetime, kShortestLifetime, 1.0f, "start lifetime");
  checkValue(s.startSpeed, -1e6f, 0.0f, "start speed");
  checkValue(s.startSize, 0.0f, 1.0f, "start size");
  if (!finite(s.gravityModifier)) {
    log::error("particle gravity modifier is not a number; using 0");
    s.gravityModifier = 0.0f;
  }
  if (s.maxParticles < 0 || s.maxParticles > kMostParticles) {
    log::error("particle maximum {} is outside 0 to {}; clamped", s.maxParticles, kMostParticles);
    s.maxParticles = std::clamp(s.maxParticles, 0, kMostParticles);
  }
  if (!finite(s.rateOverTime) || s.rateOverTime < 0.0f) {
    log::error("particle rate {} per second refused; using 0", s.rateOverTime);
    s.rateOverTime = 0.0f;
  }
  for (auto& b : s.bursts) {
    if (!finite(b.time) || b.time < 0.0f || b.time > s.duration || b.count < 0) {
      log::error("particle burst of {} at {} s does not fit a {} s cycle; clamped", b.count, b.time, s.duration);
      b.time = finite(b.time) ? std::clamp(b.time, 0.0f, s.duration) : 0.0f;
      b.count = std::max(b.count, 0);
    }
  }
  if (!finite(s.shape.radius) || s.shape.radius < 0.0f) {
    log::error("particle shape radius {} refused; using 0", s.shape.radius);
    s.shape.radius = 0.0f;
  }
  if (!finite(s.shape.angle) || s.shape.angle < 0.0f || s.shape.angle > 90.0f) {
    log::error("particle cone angle {} is outside 0 to 90 degrees; clamped", s.shape.angle);
    s.shape.angle = finite(s.shape.angle) ? std::clamp(s.shape.angle, 0.0f, 90.0f) : 0.0f;
  }
  settings_ = std::move(s);
  const auto most = static_cast<std::size_t>(settings_.maxParticles);
  if (particles_.size() > most) particles_.resize(most);
  if (particles_.capacity() < most) particles_.reserve(most);
}

void ParticleSystem::awake() {
  scene().system<ParticleWorld>().add(*this);
  if (settings_.playOnAwake) play();
}

void ParticleSystem::onDestroy() {
  if (auto* world = scene().findSystem<ParticleWorld>()) world->remove(*this);
}

void ParticleSystem::play() {
  if (emitting_) return;
  time_ = 0.0f;
  rateCarry_ = 0.0f;
  playing_ = true;
  emitting_ = true;
}

void ParticleSystem::stop(bool clear) {
  playing_ = false;
  emitting_ = false;
  time_ = 0.0f;
  rateCarry_ = 0.0f;
  if (clear) particles_.clear();
}

void ParticleSystem::emit(int count) {
  if (count > 0) emitNow(count);
}

void ParticleSystem::emitNow(int count) {
  const int room = settings_.maxParticles - static_cast<int>(particles_.size());
  count = std::min(count, room);
  if (count <= 0) return;
  Random& rng = ownRandom_ ? *ownRandom_ : random();
  const bool world = settings_.simulationSpace == ParticleSpace::World;
  const glm::vec3 origin = world ? transform().position() : glm::vec3(0.0f);
  const glm::quat turn = world ? transform().rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  const ParticleShape& shape = settings_.shape;
  for (int i = 0; i < count; ++i) {
    glm::vec3 position, direction;
    if (shape.kind == ParticleShape::Kind::Sphere) {
      direction = randomDirection(rng);
      position = direction * (std::cbrt(rng.value()) * shape.radius);  // cube root: even through the ball
    } else {
      const float r = std::sqrt(rng.value());  // square root: even over the disc
      const float phi = rng.range(0.0f, glm::two_pi<float>());
      const glm::vec2 across(std::cos(phi), std::sin(phi));
      position = glm::vec3(across * (r * shape.radius), 0.0f);
      // Further out, further off the axis, so the spray widens like a cone (a point cone spreads too).
      const float tilt = glm::radians(shape.angle) * r;
      direction = glm::vec3(across * std::sin(tilt), std::cos(tilt));
    }
    Particle p;
    p.velocity = turn * direction * settings_.startSpeed.pick(rng);
    p.position = origin + turn * position;
    p.lifetime = settings_.startLifetime.pick(rng);
    p.size = settings_.startSize.pick(rng);
    p.color = settings_.startColor.pick(rng);
    particles_.push_back(p);
  }
}

void ParticleSystem::advanceEmission(float deltaSeconds) {
  float remaining = deltaSeconds;
  for (int cycles = 0; remaining > 0.0f && emitting_; ++cycles) {
    if (cycles == kMostCyclesPerStep) {
      log::warn("particle system on '{}' skipped emission: {} s is too many {} s cycles for one frame", object().name(),
                deltaSeconds, settings_.duration);
      return;
    }
    const bool reachesEnd = time_ + remaining >= settings_.duration;
    const float end = reachesEnd ? settings_.duration : time_ + remaining;
    for (const auto& b : settings_.bursts) {
      // Bursts at the very end of a cycle belong to it only when no cycle follows.
      const bool inside = b.time >= time_ && (b.time < end || (reachesEnd && !settings_.looping && b.time <= end));
      if (inside) emitNow(b.count);
    }
    rateCarry_ += settings_.rateOverTime * (end - time_);
    const float whole = std::floor(rateCarry_);
    rateCarry_ -= whole;
    emitNow(static_cast<int>(std::min(whole, static_cast<float>(kMostParticles))));
    remaining -= end - time_;
    time_ = end;
    if (!reachesEnd) break;
    if (settings_.looping) {
      time_ = 0.0f;
    } else {
      emitting_ = false;
    }
  }
}

void ParticleSystem::simulate(float deltaSeconds) {
  if (!(deltaSeconds > 0.0f)) return;
  glm::vec3 gravity(0.0f, -kGravity * settings_.gravityModifier, 0.0f);
  if (settings_.simulationSpace == ParticleSpace::Local && gravity.y != 0.0f)
    gravity = glm::inverse(transform().rotation()) * gravity;  // world down, seen from the object
  for (std::size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += deltaSeconds;
    if (p.age >= p.lifetime) {
      p = particles_.back();  // order does not matter to a renderer; removal stays O(1)
      particles_.pop_back();
      continue;
    }
    p.velocity += gravity * deltaSeconds;
    p.position += p.velocity * deltaSeconds;
    ++i;
  }
  if (emitting_) advanceEmission(deltaSeconds);
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::addBillboards(std::vector<Billboard>& out) const {
  const bool local = settings_.simulationSpace == ParticleSpace::Local;
  const glm::mat4 toWorld = local ? transform().localToWorld() : glm::mat4(1.0f);
  for (const Particle& p : particles_) {
    const glm::vec3 at = local ? glm::vec3(toWorld * glm::vec4(p.position, 1.0f)) : p.position;
    out.push_back({at, glm::vec2(p.size), p.color, BillboardShape::Dot});
  }
}

}  // namespace eng
