// The phone's vibration through the browser (navigator.vibrate), where it has one and the player has
// touched the page; elsewhere (a desktop browser, iOS) the browser quietly does nothing.
#pragma once

#include "engine/platform/Haptics.h"

namespace app {

class WebHaptics final : public eng::Haptics {
 public:
  void lightImpact() override { vibrate(20); }
  void mediumImpact() override { vibrate(40); }
  void vibrate() override { vibrate(400); }
  void vibrate(int milliseconds) override;
};

}  // namespace app
