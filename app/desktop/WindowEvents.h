// The window front end's reading of SDL's event queue: a request to quit, the reasons to pause (focus
// gone, the window minimised, the app sent to the background), a GL context lost, the pointer from
// mouse and touch, F11 for fullscreen, controllers coming and going. What only the loop can answer is
// told to its Listener the moment the event is read, so a pause and a resume in one poll both count.
#pragma once

#include <SDL_events.h>

namespace app {

class GlWindow;
class PointerTracker;

// Why the application is paused; it runs again once none of these holds.
struct PauseReasons {
  bool unfocused = false;
  bool minimised = false;
  bool background = false;
  bool any() const { return unfocused || minimised || background; }
  bool hidden() const { return minimised || background; }
};

class WindowEvents {
 public:
  class Listener {
   public:
    virtual void quit() = 0;
    // The pause reasons may have changed; see pause().
    virtual void pauseChanged() = 0;
    // Every GL object went with the old context; the window has a new one current already.
    virtual void contextLost() = 0;
    virtual void controllersChanged() = 0;

   protected:
    ~Listener() = default;
  };

  WindowEvents(GlWindow& window, PointerTracker& pointer, Listener& listener)
      : window_(window), pointer_(pointer), listener_(listener) {}

  // A script, the bot or a screenshot run: focus going elsewhere is no reason to stop.
  void setUnattended(bool unattended) { unattended_ = unattended; }
  const PauseReasons& pause() const { return pause_; }

  // Handles every event waiting.
  void poll();
  // Waits up to `milliseconds` for an event, then handles every event waiting.
  void wait(int milliseconds);

 private:
  void handle(const SDL_Event& e);
  void handleWindow(const SDL_WindowEvent& e);
  void handlePointer(const SDL_Event& e);

  GlWindow& window_;
  PointerTracker& pointer_;
  Listener& listener_;
  PauseReasons pause_;
  bool unattended_ = false;
};

}  // namespace app
