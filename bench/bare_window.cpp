// The yardstick for the game's start-up time and memory: the least an SDL2 + OpenGL ES 3 program can do
// (open a window, clear it, swap). bench/startup.sh times its first frame against the game's;
// bench/memory.sh sets its peak memory beside the game's at the same size and number of frames.
// Usage: bare_window [WIDTH HEIGHT [FRAMES]]   (default 540 960 1)
#include <GLES3/gl3.h>
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The resident high-water mark in kB, as the game's own exit log reports it; -1 where the system does not say.
long peakResidentKib() {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (!status) return -1;
  char line[256];
  long kib = -1;
  while (std::fgets(line, sizeof line, status))
    if (std::strncmp(line, "VmHWM:", 6) == 0) kib = std::strtol(line + 6, nullptr, 10);
  std::fclose(status);
  return kib;
}

int argument(int argc, char** argv, int index, int fallback) {
  if (argc <= index) return fallback;
  const long v = std::strtol(argv[index], nullptr, 10);
  return v > 0 && v <= 100000 ? static_cast<int>(v) : fallback;
}

}  // namespace

int main(int argc, char** argv) {
  const int width = argument(argc, argv, 1, 540), height = argument(argc, argv, 2, 960);
  const int frames = argument(argc, argv, 3, 1);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare_window: no video: %s\n", SDL_GetError());
    return 4;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_Window* window =
      SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_OPENGL);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) {
    std::fprintf(stderr, "bare_window: no GL ES 3 context: %s\n", SDL_GetError());
    return 4;
  }
  for (int frame = 1; frame <= frames; ++frame) {
    glClearColor(0.19f, 0.3f, 0.47f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    if (frame == 1) {
      const auto ns =
          std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
              .count();
      std::printf("first frame drawn at %lld ns since the epoch\n", static_cast<long long>(ns));
    }
  }
  std::printf("peak memory: %.1f MiB (VmHWM %ld kB)\n", static_cast<double>(peakResidentKib()) / 1024.0,
              peakResidentKib());
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
