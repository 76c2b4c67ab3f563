// What a front end hands the renderer: the interface of whatever scene is active, every enabled canvas of
// it by rising sort order, laid out for the screen the renderer reports. The front end owns one for the
// life of its runtime: runtime.provide<eng::ui::DrawListSource>(&source).
#pragma once

#include "engine/ui/DrawList.h"

namespace eng {
class Runtime;
}

namespace eng::ui {

class SceneDrawListSource final : public DrawListSource {
 public:
  explicit SceneDrawListSource(Runtime& runtime) : runtime_(runtime) {}
  void buildDrawList(glm::vec2 screenSize, glm::vec4 safeArea, DrawList& out) override;

 private:
  Runtime& runtime_;
};

}  // namespace eng::ui
