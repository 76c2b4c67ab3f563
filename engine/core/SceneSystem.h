// A per-scene service the frame drives at fixed points: physics before the
// behaviours' updates, animation (tweens, animators, particles) after the
// routines. Modules such as physics and tweens plug in as systems so the
// core knows none of them.
#pragma once

namespace eng {

class Scene;
class SceneObject;

class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  // Before the updates, with the frame's scaled delta (fixed steps are the system's business).
  virtual void physicsStep(Scene& /*scene*/, float /*scaledDelta*/) {}
  // After the routines and delayed calls, before the late updates.
  virtual void animationStep(Scene& /*scene*/, float /*scaledDelta*/, float /*unscaledDelta*/) {}
  // An object is about to be freed: drop anything that points at it.
  virtual void onObjectDestroyed(SceneObject& /*object*/) {}
};

}  // namespace eng
