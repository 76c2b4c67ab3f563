// What the drawing tests of the window front end share: an offscreen GL ES 3 window (never a visible one
// on a developer's desktop), a camera at the origin looking down +Z, and the screen read back after one
// frame of the renderer.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

#include "app/desktop/GlWindow.h"
#include "engine/backends/gles3/Gl.h"
#include "engine/backends/gles3/Renderer.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/RenderList.h"
#include "support/SceneWorld.h"

namespace desktoptest {

// Null, with the reason in `whyNot`, where this machine has no GL ES 3 at all.
inline std::unique_ptr<app::GlWindow> OpenOffscreenWindow(glm::ivec2 size, bool depth, std::string& whyNot) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  app::WindowSettings settings;
  settings.width = size.x;
  settings.height = size.y;
  settings.vsync = false;
  settings.acceptOffscreen = true;
  settings.depth = depth;
  return app::GlWindow::open(settings, whyNot);
}

// For a fixture's SetUp(): the window, or null with the test marked skipped where there is no GL ES 3.
inline std::unique_ptr<app::GlWindow> OpenOffscreenWindowOrSkip(glm::ivec2 size, bool depth) {
  std::string whyNot;
  auto window = OpenOffscreenWindow(size, depth, whyNot);
  // GTEST_SKIP() returns from the function it is in, so it goes in one of its own.
  if (!window) [&] { GTEST_SKIP() << "no GL ES 3 window here: " << whyNot; }();
  return window;
}

// The camera every test scene is seen by: an object's Z is its distance.
inline void AddCamera(testsupport::SceneWorld& world, glm::vec4 clear) {
  auto& camera = world.object("Main Camera").addBehaviour<eng::Camera>();
  camera.object().setTag("MainCamera");
  camera.setClearColor(clear);
}

// The screen's RGBA bytes (bottom row first) after `renderer` drew one frame of `world` at `size`.
inline std::vector<unsigned char> DrawAndReadScreen(testsupport::SceneWorld& world, eng::render::Renderer& renderer,
                                                    glm::ivec2 size) {
  eng::RenderList list;
  list.build(world.scene(), size, {});
  renderer.draw(list);
  std::vector<unsigned char> rgba(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  return rgba;
}

}  // namespace desktoptest
