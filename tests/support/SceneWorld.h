// The world most engine tests build in: a runtime with one scene, stepped by hand, and objects placed
// in it by name, parent and position.
#pragma once

#include <functional>
#include <glm/vec3.hpp>
#include <string>
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace testsupport {

class SceneWorld {
 public:
  // `frameSeconds` is one frame of step() and frames(); `build` fills the scene as it loads, so what it
  // makes exists before any of it wakes (as in a scene of the game).
  explicit SceneWorld(float frameSeconds = 1.0f / 60.0f, std::function<void(eng::Scene&)> build = {})
      : frameSeconds_(frameSeconds) {
    runtime.registerScene(0, "test world", [build = std::move(build)](eng::Scene& s) {
      if (build) build(s);
    });
    runtime.loadScene(0);
  }
  SceneWorld(const SceneWorld&) = delete;
  SceneWorld& operator=(const SceneWorld&) = delete;

  eng::Scene& scene() { return *runtime.activeScene(); }
  eng::SceneObject& object(const std::string& name, eng::SceneObject* parent = nullptr,
                           glm::vec3 at = glm::vec3(0.0f)) {
    eng::SceneObject& o = scene().createObject(name, parent);
    o.transform().setLocalPosition(at);
    return o;
  }

  void step() { runtime.step(frameSeconds_); }
  void step(float seconds, int count = 1) {
    for (int i = 0; i < count; ++i) runtime.step(seconds);
  }
  void frames(int count) { step(frameSeconds_, count); }

  eng::Runtime runtime;

 private:
  float frameSeconds_;
};

}  // namespace testsupport
