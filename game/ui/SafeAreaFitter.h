// The scene's side of a safe-area panel: it has the panel's SafeAreaHelper apply the safe area whenever
// the panel shows and whenever the canvas reports another screen, so panels hidden at start-up (revive,
// shop, settings) are already fitted in the first frame they are drawn.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/Screen.h"

namespace Tarnwick::Views {

class SafeAreaHelper;

class SafeAreaFitter : public eng::Behaviour {
 public:
  SafeAreaHelper* helper = nullptr;

  // Fits unless already fitted to the canvas's current screen.
  void Fit();
  void onEnable() override { Fit(); }

 private:
  bool fitted_ = false;
  eng::ui::Screen fittedTo_;
};

}  // namespace Tarnwick::Views
