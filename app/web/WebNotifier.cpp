#include "app/web/WebNotifier.h"

#include <emscripten.h>

#include "engine/core/Log.h"

namespace app {

namespace {

// clang-format off
EM_JS(int, notificationShow, (const char* title, const char* message), {
  if (typeof Notification === 'undefined' || Notification.permission !== 'granted') return 0;
  try {
    new Notification(UTF8ToString(title), {body : UTF8ToString(message)});
    return 1;
  } catch (e) {
    return 0;
  }
});
// clang-format on

// clang-format off
EM_JS(void, notificationAsk, (), {
  if (typeof Notification === 'undefined' || Notification.permission !== 'default') return;
  try {
    Notification.requestPermission();
  } catch (e) {
  }
});
// clang-format on

}  // namespace

bool WebNotifier::show(const std::string& title, const std::string& message) {
  if (notificationShow(title.c_str(), message.c_str())) return true;
  eng::log::info("reminder not shown: the browser does not allow notifications here");
  return false;
}

void WebNotifier::askOnce() {
  static bool asked = false;
  if (asked) return;
  asked = true;
  notificationAsk();
}

}  // namespace app
