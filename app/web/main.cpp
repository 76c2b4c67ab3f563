// The web page's entry: one game for the page's lifetime, driven by the browser's frame callback.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <string>

#include "app/web/WebLoop.h"

namespace {

app::WebLoop* page = nullptr;

void frameOf(void* loop) { static_cast<app::WebLoop*>(loop)->frame(); }

EM_BOOL onVisibility(int /*type*/, const EmscriptenVisibilityChangeEvent* event, void* loop) {
  static_cast<app::WebLoop*>(loop)->visibilityChanged(event->hidden != 0);
  return EM_FALSE;
}

const char* onUnload(int /*type*/, const void* /*event*/, void* loop) {
  static_cast<app::WebLoop*>(loop)->visibilityChanged(true);
  return nullptr;  // no "leave the page?" question
}

EM_BOOL onContext(int type, const void* /*reserved*/, void* loop) {
  auto* web = static_cast<app::WebLoop*>(loop);
  if (type == EMSCRIPTEN_EVENT_WEBGLCONTEXTLOST)
    web->contextLost();
  else
    web->contextRestored();
  // Handled: the browser is told the page wants its context back.
  return EM_TRUE;
}

}  // namespace

// For the page's test: the game as JSON (see PageProbe.h).
extern "C" EMSCRIPTEN_KEEPALIVE const char* tarnwick_probe() {
  static std::string answer;
  answer = page ? page->probe() : std::string("{}");
  return answer.c_str();
}

int main() {
  // Never deleted: the page ends without the program ever returning to us.
  page = new app::WebLoop();
  if (!page->usable()) return 1;
  emscripten_set_visibilitychange_callback(page, EM_FALSE, onVisibility);
  emscripten_set_beforeunload_callback(page, onUnload);
  emscripten_set_webglcontextlost_callback("#canvas", page, EM_FALSE, onContext);
  emscripten_set_webglcontextrestored_callback("#canvas", page, EM_FALSE, onContext);
  emscripten_set_main_loop_arg(frameOf, page, 0, false);
  return 0;
}
