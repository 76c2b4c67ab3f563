// A render output with no screen: it draws nothing and keeps count of the frames handed to it and of
// what the last one held, so tests and headless runs can drive the whole frame without a GPU.
#pragma once

#include <cstddef>

#include "engine/scene3d/RenderList.h"
#include "engine/scene3d/RenderOutput.h"

namespace eng {

class NullRenderOutput final : public RenderOutput {
 public:
  void draw(const RenderList& list) override {
    ++frames_;
    lastFrame_ = list.stats();
  }

  std::size_t frames() const { return frames_; }
  const FrameStats& lastFrame() const { return lastFrame_; }

 private:
  std::size_t frames_ = 0;
  FrameStats lastFrame_;
};

}  // namespace eng
