// Steps every awake particle system of a scene once a frame in the animation pass, in the order
// they woke; systems that are disabled or on inactive objects hold still.
#pragma once

#include "engine/anim/StepList.h"
#include "engine/core/SceneSystem.h"

namespace eng {

class ParticleSystem;

class ParticleWorld final : public SceneSystem {
 public:
  void add(ParticleSystem& system) { systems_.add(system); }
  void remove(ParticleSystem& system) { systems_.remove(system); }
  std::size_t size() const { return systems_.size(); }

  void animationStep(Scene& scene, float scaledDelta, float unscaledDelta) override;

 private:
  StepList<ParticleSystem> systems_;
};

}  // namespace eng
