// The yardstick for the game's start-up time and memory: the least an SDL2 + OpenGL ES 3 program can do.
// Two kinds:
// - "clear": open a window, clear it, swap. bench/startup.sh times its first frame against the game's.
// - "draw": the same, plus one lit, depth-tested triangle a frame. A software driver (llvmpipe) sets up
//   its shader compiler and its binning memory only once something is drawn, and that memory belongs
//   to any program that draws in 3D, not to the game; bench/memory.sh checks the game against this one
//   and shows the clear-only figure beside it.
// Usage: bare_window [WIDTH HEIGHT [FRAMES [clear|draw]]]   (default 540 960 1 clear)
#include <GLES3/gl3.h>
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 position;
uniform mat4 transform;
out vec3 normal;
void main() {
  normal = normalize(position + vec3(0.0, 0.0, 1.0));
  gl_Position = transform * vec4(position, 1.0);
})";

constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
in vec3 normal;
uniform vec3 light;
out vec4 colour;
void main() {
  float lit = max(dot(normalize(normal), light), 0.0);
  colour = vec4(vec3(0.2) + lit * vec3(0.8, 0.5, 0.3), 1.0);
})";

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

GLuint lightedProgram() {
  const GLuint program = glCreateProgram();
  const GLenum kinds[] = {GL_VERTEX_SHADER, GL_FRAGMENT_SHADER};
  const char* sources[] = {kVertex, kFragment};
  for (int i = 0; i < 2; ++i) {
    const GLuint shader = glCreateShader(kinds[i]);
    glShaderSource(shader, 1, &sources[i], nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    glDeleteShader(shader);
  }
  glLinkProgram(program);
  GLint linked = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (!linked) std::fprintf(stderr, "bare_window: the triangle's shaders did not link\n");
  return program;
}

// One triangle in a vertex array of its own, with its program ready to draw.
void prepareTriangle(int width, int height) {
  const GLuint program = lightedProgram();
  const float corners[] = {-0.6f, -0.5f, 0.2f, 0.6f, -0.5f, 0.2f, 0.0f, 0.6f, -0.2f};
  GLuint vertexArray = 0, buffer = 0;
  glGenVertexArrays(1, &vertexArray);
  glBindVertexArray(vertexArray);
  glGenBuffers(1, &buffer);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
  glUseProgram(program);
  const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  glUniformMatrix4fv(glGetUniformLocation(program, "transform"), 1, GL_FALSE, identity);
  glUniform3f(glGetUniformLocation(program, "light"), 0.3f, 0.8f, 0.52f);
  glViewport(0, 0, width, height);
  glEnable(GL_DEPTH_TEST);
}

}  // namespace

int main(int argc, char** argv) {
  const int width = argument(argc, argv, 1, 540), height = argument(argc, argv, 2, 960);
  const int frames = argument(argc, argv, 3, 1);
  const bool draw = argc > 4 && std::strcmp(argv[4], "draw") == 0;
  if (argc > 4 && !draw && std::strcmp(argv[4], "clear") != 0) {
    std::fprintf(stderr, "bare_window: the kind is 'clear' or 'draw' (got '%s')\n", argv[4]);
    return 2;
  }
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
  if (draw) prepareTriangle(width, height);
  for (int frame = 1; frame <= frames; ++frame) {
    glClearColor(0.19f, 0.3f, 0.47f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (draw) glDrawArrays(GL_TRIANGLES, 0, 3);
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
