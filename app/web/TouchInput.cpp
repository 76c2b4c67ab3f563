#include "app/web/TouchInput.h"

#include <emscripten/html5.h>

namespace app {

namespace {

constexpr const char* kCanvas = "#canvas";

glm::vec2 fractionOf(const EmscriptenTouchPoint& touch) {
  double width = 1.0;
  double height = 1.0;
  emscripten_get_element_css_size(kCanvas, &width, &height);
  return {static_cast<float>(touch.targetX / (width > 0 ? width : 1.0)),
          static_cast<float>(touch.targetY / (height > 0 ? height : 1.0))};
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void* user) {
  auto* input = static_cast<TouchInput*>(user);
  PointerTracker& pointer = input->pointer();
  for (int i = 0; i < event->numTouches; ++i) {
    const EmscriptenTouchPoint& touch = event->touches[i];
    if (!touch.isChanged) continue;
    const glm::vec2 at = fractionOf(touch);
    switch (type) {
      case EMSCRIPTEN_EVENT_TOUCHSTART:
        pointer.fingerDown(touch.identifier, at);
        break;
      case EMSCRIPTEN_EVENT_TOUCHMOVE:
        pointer.fingerMotion(touch.identifier, at);
        break;
      case EMSCRIPTEN_EVENT_TOUCHEND:
        pointer.fingerUp(touch.identifier, at);
        input->noteTouched();
        break;
      default:
        pointer.cancel();
        break;
    }
  }
  return EM_TRUE;
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void* user) {
  auto* input = static_cast<TouchInput*>(user);
  const glm::vec2 at{static_cast<float>(event->targetX), static_cast<float>(event->targetY)};
  if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
    input->pointer().mouseMotion(at);
    return EM_FALSE;
  }
  if (event->button != 0) return EM_FALSE;
  input->pointer().mouseButton(type == EMSCRIPTEN_EVENT_MOUSEDOWN, at);
  if (type == EMSCRIPTEN_EVENT_MOUSEUP) input->noteTouched();
  return EM_TRUE;
}

}  // namespace

TouchInput::TouchInput(PointerTracker& pointer) : pointer_(pointer) {
  emscripten_set_touchstart_callback(kCanvas, this, EM_FALSE, onTouch);
  emscripten_set_touchmove_callback(kCanvas, this, EM_FALSE, onTouch);
  emscripten_set_touchend_callback(kCanvas, this, EM_FALSE, onTouch);
  emscripten_set_touchcancel_callback(kCanvas, this, EM_FALSE, onTouch);
  emscripten_set_mousedown_callback(kCanvas, this, EM_FALSE, onMouse);
  // Released outside the canvas still ends the press.
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_FALSE, onMouse);
  emscripten_set_mousemove_callback(kCanvas, this, EM_FALSE, onMouse);
}

TouchInput::~TouchInput() {
  emscripten_set_touchstart_callback(kCanvas, nullptr, EM_FALSE, nullptr);
  emscripten_set_touchmove_callback(kCanvas, nullptr, EM_FALSE, nullptr);
  emscripten_set_touchend_callback(kCanvas, nullptr, EM_FALSE, nullptr);
  emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_FALSE, nullptr);
  emscripten_set_mousedown_callback(kCanvas, nullptr, EM_FALSE, nullptr);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE, nullptr);
  emscripten_set_mousemove_callback(kCanvas, nullptr, EM_FALSE, nullptr);
}

}  // namespace app
