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
#include "support/SceneWorld.h"

namespace eng::ui::testing {

class UiFixture : public ::testing::Test {
 protected:
  Scene& scene() { return world.scene(); }
  SceneObject& root() { return canvas->object(); }
  // An element under `parent` (the canvas when null), placed by `place`.
  SceneObject& element(const std::string& name, SceneObject* parent = nullptr) {
    auto& o = scene().createObject(name, parent ? parent : &root());
    o.addBehaviour<RectTransform>();
    return o;
  }
  static RectTransform& rect(SceneObject& o) { return *o.getBehaviour<RectTransform>(); }
  void frame() { world.step(); }
  void pointer(bool down, glm::vec2 at) {
    world.runtime.input().setPointer(down, at);
    frame();
  }

  // Before the world, which fills them as its scene loads.
  Canvas* canvas = nullptr;
  EventSystem* events = nullptr;
  testsupport::SceneWorld world{1.0f / 60.0f, [this](Scene& s) {
                                  auto& root = s.createObject("Canvas");
                                  events = &s.createObject("EventSystem", &root).addBehaviour<EventSystem>();
                                  canvas = &root.addBehaviour<Canvas>();
                                }};
};

}  // namespace eng::ui::testing
