// What the page tells the game about its screen: the canvas's size in CSS pixels and in device
// pixels, and the safe area (the notch, the rounded corners, the home bar) from the browser's
// env(safe-area-inset-*), which the page's style sheet puts on a hidden probe element.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

namespace app {

struct PageScreen {
  glm::vec2 cssSize{1.0f};
  glm::ivec2 pixels{1};
  glm::vec4 safeAreaInsets{0.0f};  // top, bottom, left, right, in device pixels
};

// Reads the screen and sizes the canvas's drawing buffer to match it, times `scale` (see RenderScale).
PageScreen measurePage(float scale = 1.0f);

// A query parameter of the page's address ("?test-ads"); true when it is there.
bool pageHasParameter(const std::string& name);

}  // namespace app
