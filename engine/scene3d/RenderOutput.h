// Whatever draws a frame's render list: the GL renderer in the window front end, NullRenderOutput
// in tests and headless runs. The list is built first, from the scene, with no GPU at hand.
#pragma once

namespace eng {

class RenderList;

class RenderOutput {
 public:
  virtual ~RenderOutput() = default;
  // Draws the list on a screen of list.viewport() pixels.
  virtual void draw(const RenderList& list) = 0;
};

}  // namespace eng
