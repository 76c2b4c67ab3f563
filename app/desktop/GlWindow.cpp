#include "app/desktop/GlWindow.h"

#include <SDL.h>

#include <cstring>

#include "app/desktop/RasterThreads.h"
#include "engine/backends/gles3/Gl.h"
#include "engine/core/Log.h"

namespace app {

namespace {

void askForContext(int msaa, bool depth) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depth ? 24 : 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, msaa > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, msaa > 0 ? msaa : 0);
}

}  // namespace

std::unique_ptr<GlWindow> GlWindow::open(const WindowSettings& settings, std::string& whyNot) {
  // The game is played by finger: a touch must not also arrive as a mouse click.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    whyNot = std::string("no video: ") + SDL_GetError();
    return nullptr;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (driver && std::strcmp(driver, "offscreen") == 0 && !settings.acceptOffscreen &&
      !(asked && std::strstr(asked, "offscreen"))) {
    whyNot = "only SDL's offscreen driver answered";
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  spreadSoftwareRasteriser();
  std::unique_ptr<GlWindow> window(new GlWindow());
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // Multisampling is a nicety: without it the window still opens.
  for (int msaa : {settings.msaa, 0}) {
    askForContext(msaa, settings.depth || msaa > 0);
    window->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       settings.width, settings.height, flags);
    if (window->window_) window->context_ = SDL_GL_CreateContext(window->window_);
    if (window->context_) break;
    whyNot = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
    if (window->window_) SDL_DestroyWindow(window->window_);
    window->window_ = nullptr;
    if (msaa == 0) break;
  }
  if (!window->context_) {
    window.reset();  // quits the video subsystem
    return nullptr;
  }
  SDL_GL_MakeCurrent(window->window_, window->context_);
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  if (!version || std::strncmp(version, "OpenGL ES ", 10) != 0 || version[10] < '3') {
    whyNot = std::string("the context is not OpenGL ES 3 (") + (version ? version : "no version") + ")";
    window.reset();
    return nullptr;
  }
  window->fullscreen_ = settings.fullscreen;
  window->vsync_ = settings.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!settings.vsync) SDL_GL_SetSwapInterval(0);
  int samples = 0;
  SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples);
  const glm::ivec2 pixels = window->drawableSize();
  eng::log::info("window: {}x{} pixels on '{}', {} samples, vsync {}", pixels.x, pixels.y,
                 SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?", samples,
                 window->vsync_ ? "on" : "off");
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const char* threads = SDL_getenv("LP_NUM_THREADS");
  if (renderer && std::strstr(renderer, "llvmpipe"))
    eng::log::info("window: drawn by the software rasteriser '{}' with {} threads", renderer,
                   threads ? threads : "its own count of");
  return window;
}

GlWindow::~GlWindow() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::uint32_t GlWindow::id() const { return SDL_GetWindowID(window_); }

glm::ivec2 GlWindow::drawableSize() const {
  glm::ivec2 size{0, 0};
  SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
  return size;
}

glm::ivec2 GlWindow::windowSize() const {
  glm::ivec2 size{0, 0};
  SDL_GetWindowSize(window_, &size.x, &size.y);
  return size;
}

bool GlWindow::restoreContext(bool forceNew) {
  if (!forceNew && SDL_GL_MakeCurrent(window_, context_) == 0) return true;
  eng::log::warn("window: the GL context was lost; building a new one");
  if (context_) SDL_GL_DeleteContext(context_);
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    eng::log::error("window: no new GL context: {}", SDL_GetError());
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  if (vsync_) SDL_GL_SetSwapInterval(1);
  return false;
}

void GlWindow::swap() { SDL_GL_SwapWindow(window_); }

void GlWindow::toggleFullscreen() {
  fullscreen_ = !fullscreen_;
  if (SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    eng::log::warn("window: cannot switch fullscreen: {}", SDL_GetError());
    fullscreen_ = !fullscreen_;
  }
}

}  // namespace app
