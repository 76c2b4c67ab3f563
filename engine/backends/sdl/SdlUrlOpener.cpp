/*
 * Hands the address to SDL and returns whether it was accepted, logging a warning if not.
 */
#include "engine/backends/sdl/SdlUrlOpener.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace eng {

bool SdlUrlOpener::open(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  log::warn("could not open the address: {}", SDL_GetError());
  return false;
}

}  // namespace eng
