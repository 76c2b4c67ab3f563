// Test helpers for animators and particles: a runtime with one empty scene, stepped by hand in
// quarter-second frames unless a test says otherwise (a quarter is exact in binary, so normalised
// times land on their keys).
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "tests/engine/tween/TweenWorld.h"

namespace animtest {

using tweentest::LogCapture;

struct AnimWorld {
  eng::Runtime runtime;

  AnimWorld() {
    runtime.registerScene(0, "anim test", [](eng::Scene&) {});
    runtime.loadScene(0);
  }
  eng::Scene& scene() { return *runtime.activeScene(); }
  eng::SceneObject& object(const char* name, eng::SceneObject* parent = nullptr, glm::vec3 at = glm::vec3(0.0f)) {
    eng::SceneObject& o = scene().createObject(name, parent);
    o.transform().setLocalPosition(at);
    return o;
  }
  void step(float seconds = 0.25f, int frames = 1) {
    for (int i = 0; i < frames; ++i) runtime.step(seconds);
  }
};

}  // namespace animtest
