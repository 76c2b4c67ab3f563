#include "app/web/WebUrlOpener.h"

#include <emscripten.h>

#include "engine/core/Log.h"

namespace app {

namespace {

// clang-format off
EM_JS(int, openInNewTab, (const char* url), {
  try {
    return window.open(UTF8ToString(url), '_blank', 'noopener') !== null ? 1 : 0;
  } catch (e) {
    return 0;
  }
});
// clang-format on

}  // namespace

bool WebUrlOpener::open(const std::string& url) {
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
    eng::log::warn("not opening '{}': only web addresses open from the page", url);
    return false;
  }
  if (openInNewTab(url.c_str())) return true;
  eng::log::warn("the browser did not open a tab (a pop-up blocker?)");
  return false;
}

}  // namespace app
