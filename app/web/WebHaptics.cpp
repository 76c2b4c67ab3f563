#include "app/web/WebHaptics.h"

#include <emscripten.h>

#include <algorithm>

namespace app {

namespace {

// clang-format off
EM_JS(void, vibrateFor, (int milliseconds), {
  if (navigator.vibrate) navigator.vibrate(milliseconds);
});
// clang-format on

}  // namespace

void WebHaptics::vibrate(int milliseconds) { vibrateFor(std::clamp(milliseconds, 1, 5000)); }

}  // namespace app
