// The game's window and its OpenGL ES 3.0 context, through SDL: open() says why not when there is
// no display to open on (the front end then runs headless), the rest sizes, swaps and toggles
// fullscreen. SDL's offscreen driver gives a real context with no display at all.
#pragma once

#include <glm/vec2.hpp>
#include <memory>
#include <string>

struct SDL_Window;

namespace app {

struct WindowSettings {
  std::string title = "Tarnwick";
  int width = 540;
  int height = 960;
  bool fullscreen = false;
  int msaa = 0;
  // The screen's own depth buffer. Left out when the scene is drawn to a smaller target of its own
  // anyway: at a phone's size it is a window's worth of memory nothing reads.
  bool depth = true;
  bool vsync = true;
  // SDL falls back to its offscreen driver when no display answers. That is a window nobody sees: it
  // is taken only when asked for (SDL_VIDEODRIVER=offscreen) or when this is set (a screenshot run).
  bool acceptOffscreen = false;
};

class GlWindow {
 public:
  // Starts SDL's video, opens the window and makes its context current; null with `whyNot` set when
  // any step fails (nothing is left running then).
  static std::unique_ptr<GlWindow> open(const WindowSettings& settings, std::string& whyNot);
  ~GlWindow();
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  SDL_Window* handle() const { return window_; }
  std::uint32_t id() const;
  // In pixels (more than the window size on a high-density screen).
  glm::ivec2 drawableSize() const;
  glm::ivec2 windowSize() const;
  // True when swap() waits for the display; otherwise the front end paces itself.
  bool vsync() const { return vsync_; }
  void swap();
  void toggleFullscreen();
  // After the system may have taken the context away (the app back from the background, a device
  // reset): makes it current again, or builds a new one. False when the old one was lost, so every
  // GL object must be rebuilt; `forceNew` treats the old one as lost whatever it says.
  bool restoreContext(bool forceNew = false);

 private:
  GlWindow() = default;

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool vsync_ = false;
  bool fullscreen_ = false;
};

}  // namespace app
