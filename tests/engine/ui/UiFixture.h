// A scene with a canvas and an event system for the interface tests: elements are added under the
// canvas, the screen is set, and a frame lays everything out (and hands out the pointer's presses).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui::testing {

class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    runtime.registerScene(0, "ui", [this](Scene& s) {
      auto& root = s.createObject("Canvas");
      events = &s.createObject("EventSystem", &root).addBehaviour<EventSystem>();
      canvas = &root.addBehaviour<Canvas>();
    });
    runtime.loadScene(0);
  }

  Scene& scene() { return *runtime.activeScene(); }
  SceneObject& root() { return canvas->object(); }
  // An element under `parent` (the canvas when null), placed by `place`.
  SceneObject& element(const std::string& name, SceneObject* parent = nullptr) {
    auto& o = scene().createObject(name, parent ? parent : &root());
    o.addBehaviour<RectTransform>();
    return o;
  }
  static RectTransform& rect(SceneObject& o) { return *o.getBehaviour<RectTransform>(); }
  void frame() { runtime.step(1.0f / 60.0f); }
  void pointer(bool down, glm::vec2 at) {
    runtime.input().setPointer(down, at);
    frame();
  }

  Runtime runtime;
  Canvas* canvas = nullptr;
  EventSystem* events = nullptr;
};

}  // namespace eng::ui::testing
