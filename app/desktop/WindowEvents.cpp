#include "app/desktop/WindowEvents.h"

#include <SDL.h>

#include "app/desktop/GlWindow.h"
#include "app/desktop/PointerTracker.h"

namespace app {

void WindowEvents::poll() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e);
}

void WindowEvents::wait(int milliseconds) {
  SDL_WaitEventTimeout(nullptr, milliseconds);
  poll();
}

void WindowEvents::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      listener_.quit();
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      pause_.background = true;
      listener_.pauseChanged();
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      // The system may have taken the context while the app was away.
      if (!window_.restoreContext()) listener_.contextLost();
      pause_.background = false;
      listener_.pauseChanged();
      break;
    case SDL_RENDER_DEVICE_RESET:
      window_.restoreContext(true);
      listener_.contextLost();
      break;
    case SDL_WINDOWEVENT:
      if (e.window.windowID == window_.id()) handleWindow(e.window);
      break;
    case SDL_KEYDOWN:
      if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) window_.toggleFullscreen();
      break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
      listener_.controllersChanged();
      break;
    default:
      handlePointer(e);
      break;
  }
}

void WindowEvents::handleWindow(const SDL_WindowEvent& e) {
  switch (e.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
      pointer_.cancel();
      pause_.unfocused = !unattended_;
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      pause_.unfocused = false;
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      pause_.minimised = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED:
      pause_.minimised = false;
      break;
    default:
      break;
  }
  listener_.pauseChanged();
}

void WindowEvents::handlePointer(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches arrive as fingers too; their mouse echo would press twice.
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        pointer_.mouseButton(e.type == SDL_MOUSEBUTTONDOWN,
                             {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID)
        pointer_.mouseMotion({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
      break;
    case SDL_FINGERDOWN:
      pointer_.fingerDown(e.tfinger.fingerId, {e.tfinger.x, e.tfinger.y});
      break;
    case SDL_FINGERMOTION:
      pointer_.fingerMotion(e.tfinger.fingerId, {e.tfinger.x, e.tfinger.y});
      break;
    case SDL_FINGERUP:
      pointer_.fingerUp(e.tfinger.fingerId, {e.tfinger.x, e.tfinger.y});
      break;
    default:
      break;
  }
}

}  // namespace app
