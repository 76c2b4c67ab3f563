/*
 * Holds at most one rumble device, a game controller by preference or else a haptic device, and
 * sends it each vibration request. rescan() picks the device, both at start and when called later,
 * and rumble() reports whether it took the request. When it did not, the same request goes to the
 * logging fallback.
 */
#include "engine/backends/sdl/SdlHaptics.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace eng {

namespace {
constexpr Uint32 kSubsystems = SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC;
// What a phone's "default vibration" lasts.
constexpr int kDefaultVibrationMs = 400;

// Clamped because converting a float outside the target's range is undefined; 0.35 gives 22937.
Uint16 motor(float strength) { return static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 65535.0f); }
}  // namespace

SdlHaptics::SdlHaptics() {
  started_ = SDL_InitSubSystem(kSubsystems) == 0;
  if (!started_) {
    log::info("haptics: no controller support ({}); vibrations are only logged", SDL_GetError());
    return;
  }
  rescan();
}

SdlHaptics::~SdlHaptics() {
  close();
  if (started_) SDL_QuitSubSystem(kSubsystems);
}

// Clearing the pointers lets rescan() search afresh and makes a second call harmless.
void SdlHaptics::close() {
  if (controller_) SDL_GameControllerClose(controller_);
  if (haptic_) SDL_HapticClose(haptic_);
  controller_ = nullptr;
  haptic_ = nullptr;
}

void SdlHaptics::rescan() {
  if (!started_) return;
  // Lets go of the current device even if it still works, so the search starts from nothing and
  // may settle on another one.
  close();
  for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i) {
    if (!SDL_IsGameController(i)) continue;
    if (SDL_GameController* c = SDL_GameControllerOpen(i)) {
      if (SDL_GameControllerHasRumble(c)) {
        controller_ = c;
        log::info("haptics: rumble on '{}'", SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "controller");
      } else {
        SDL_GameControllerClose(c);
      }
    }
  }
  // Runs only when no controller with rumble was found.
  for (int i = 0; i < SDL_NumHaptics() && !controller_ && !haptic_; ++i) {
    if (SDL_Haptic* h = SDL_HapticOpen(i)) {
      // SDL needs the rumble effect initialised before it can be played, so a device that fails
      // this is closed and passed over.
      if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) {
        haptic_ = h;
        log::info("haptics: rumble on '{}'", SDL_HapticName(i) ? SDL_HapticName(i) : "haptic device");
      } else {
        SDL_HapticClose(h);
      }
    }
  }
}

bool SdlHaptics::rumble(float heavy, float light, int milliseconds) {
  // Zero or less becomes 1 ms; a negative number cast to unsigned would ask for an enormous
  // duration.
  const auto ms = static_cast<Uint32>(std::max(milliseconds, 1));
  if (controller_ && SDL_GameControllerRumble(controller_, motor(heavy), motor(light), ms) == 0) return true;
  // A haptic device takes a single strength, so the stronger wins: 0.4 and 0.6 play at 0.6.
  if (haptic_ && SDL_HapticRumblePlay(haptic_, std::max(heavy, light), ms) == 0) return true;
  return false;
}

void SdlHaptics::lightImpact() {
  if (!rumble(0.0f, 0.35f, 20)) log_.lightImpact();
}

void SdlHaptics::mediumImpact() {
  if (!rumble(0.4f, 0.6f, 40)) log_.mediumImpact();
}

void SdlHaptics::vibrate() {
  if (!rumble(0.8f, 0.8f, kDefaultVibrationMs)) log_.vibrate();
}

void SdlHaptics::vibrate(int milliseconds) {
  if (!rumble(0.8f, 0.8f, milliseconds)) log_.vibrate(milliseconds);
}

}  // namespace eng
