// Fits a panel to the screen's safe area (the part no notch, rounded corner or system bar covers) by
// setting its anchors; its offsets stay as they are. The scene decides when to apply it.
#pragma once

#include "engine/core/Behaviour.h"

namespace eng::ui {
class RectTransform;
}

namespace Tarnwick::Views {

class SafeAreaHelper : public eng::Behaviour {
 public:
  // Filled with the object's own rectangle transform when the object starts.
  eng::ui::RectTransform* panel = nullptr;

  void start() override;
  // Reads the safe area and the screen size of the canvas above the panel; does nothing before start.
  void ApplySafeArea();
};

}  // namespace Tarnwick::Views
