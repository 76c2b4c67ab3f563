// The enabled canvases of a scene, so a front end can draw them without searching the tree.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/SceneSystem.h"

namespace eng::ui {

class Canvas;

class CanvasRegistry final : public SceneSystem {
 public:
  void add(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
  }
  void remove(Canvas& canvas) {
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), &canvas), canvases_.end());
  }
  // In the order they were enabled.
  const std::vector<Canvas*>& canvases() const { return canvases_; }

 private:
  std::vector<Canvas*> canvases_;
};

}  // namespace eng::ui
