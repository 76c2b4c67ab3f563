// The vibration motor through SDL: a game controller's rumble or a haptic device, whichever is
// plugged in; with neither, each request is only logged, as LoggingHaptics does.
#pragma once

#include "engine/platform/Haptics.h"

struct _SDL_GameController;
struct _SDL_Haptic;

namespace eng {

class SdlHaptics final : public Haptics {
 public:
  // Starts SDL's controller and haptic subsystems and takes the first device that can rumble.
  SdlHaptics();
  ~SdlHaptics() override;
  SdlHaptics(const SdlHaptics&) = delete;
  SdlHaptics& operator=(const SdlHaptics&) = delete;

  bool hasDevice() const { return controller_ || haptic_; }
  // Controllers come and go: the front end calls this on SDL's device added and removed events.
  void rescan();

  void lightImpact() override;
  void mediumImpact() override;
  void vibrate() override;
  void vibrate(int milliseconds) override;

 private:
  void close();
  // Strength 0 to 1 of the heavy (low-frequency) and light (high-frequency) motors.
  bool rumble(float heavy, float light, int milliseconds);

  bool started_ = false;
  _SDL_GameController* controller_ = nullptr;
  _SDL_Haptic* haptic_ = nullptr;
  LoggingHaptics log_;
};

}  // namespace eng
