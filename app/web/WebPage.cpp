#include "app/web/WebPage.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

namespace app {

namespace {

// clang-format off
EM_JS(double, safeAreaInset, (int side), {
  const probe = document.getElementById('safe-area');
  if (!probe) return 0;
  const style = getComputedStyle(probe);
  const names = [ 'paddingTop', 'paddingBottom', 'paddingLeft', 'paddingRight' ];
  return parseFloat(style[names[side]]) || 0;
});
// clang-format on

// clang-format off
EM_JS(int, hasQueryParameter, (const char* name), {
  return new URLSearchParams(location.search).has(UTF8ToString(name)) ? 1 : 0;
});
// clang-format on

}  // namespace

PageScreen measurePage(float scale) {
  PageScreen screen;
  double width = 1.0;
  double height = 1.0;
  emscripten_get_element_css_size("#canvas", &width, &height);
  // Phones report ratios of 3 and more; 2 keeps the text sharp at a third of the pixels to fill.
  const double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, 2.0) * std::clamp(scale, 0.25f, 1.0f);
  screen.cssSize = {static_cast<float>(std::max(width, 1.0)), static_cast<float>(std::max(height, 1.0))};
  screen.pixels = {std::max(1, static_cast<int>(std::lround(width * ratio))),
                   std::max(1, static_cast<int>(std::lround(height * ratio)))};
  int current[2] = {0, 0};
  emscripten_get_canvas_element_size("#canvas", &current[0], &current[1]);
  if (current[0] != screen.pixels.x || current[1] != screen.pixels.y)
    emscripten_set_canvas_element_size("#canvas", screen.pixels.x, screen.pixels.y);
  for (int side = 0; side < 4; ++side) screen.safeAreaInsets[side] = static_cast<float>(safeAreaInset(side) * ratio);
  return screen;
}

bool pageHasParameter(const std::string& name) { return hasQueryParameter(name.c_str()) != 0; }

}  // namespace app
