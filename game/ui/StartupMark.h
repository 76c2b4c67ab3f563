// The start-up screen's moving parts: the citrus-slice mark pops in and turns, its leaf sways, a ring
// of peel round it fills over the seconds the screen is shown, and the game's name rises in under it.
// Driven by the scene's scaled time, like the hand-over to the game scene it measures.
#pragma once

#include "engine/core/Behaviour.h"

namespace eng {
class Transform;
namespace ui {
class CanvasGroup;
class Image;
}  // namespace ui
}  // namespace eng

namespace Tarnwick::Views {

class StartupMark : public eng::Behaviour {
 public:
  eng::Transform* slice = nullptr;
  eng::Transform* leaf = nullptr;
  eng::ui::Image* ring = nullptr;
  eng::Transform* title = nullptr;
  eng::ui::CanvasGroup* titleGroup = nullptr;
  float showSeconds = 3.0f;  // how long the screen is shown: the ring is full at the hand-over

  void start() override { Pose(0.0f); }
  void update() override;
  // Sets every part for `seconds` after the screen came up.
  void Pose(float seconds);

 private:
  float elapsed_ = 0.0f;
};

}  // namespace Tarnwick::Views
