// The web front end: the game on the page's canvas, drawn by the GL ES renderer on WebGL2, with
// touch, sound through OpenAL and the progress kept in the browser's storage. The browser's frame
// callback drives it: each call is one frame (pointer, simulate, draw); the browser presents it.
#pragma once

#include <memory>
#include <string>

#include "app/common/GameBoot.h"
#include "app/desktop/FrameClock.h"
#include "app/desktop/PointerTracker.h"
#include "app/web/RenderScale.h"
#include "app/web/TouchInput.h"
#include "app/web/WebHaptics.h"
#include "app/web/WebNotifier.h"
#include "app/web/WebPage.h"
#include "app/web/WebStorage.h"
#include "app/web/WebUrlOpener.h"
#include "engine/audio/AudioOutput.h"
#include "engine/backends/gles3/Renderer.h"
#include "engine/backends/openal/OpenAlAudioOutput.h"
#include "engine/platform/WallClock.h"
#include "engine/scene3d/RenderList.h"
#include "engine/ui/SceneDrawListSource.h"
#include "game/services/ads/AdNetwork.h"
#include "sdk/notifications/LocalNotifications.h"

struct GLFWwindow;

namespace app {

class WebLoop {
 public:
  // Opens the canvas's GL context and starts reading the stored progress; the game starts on the
  // first frame after that has arrived.
  WebLoop();
  ~WebLoop();
  WebLoop(const WebLoop&) = delete;
  WebLoop& operator=(const WebLoop&) = delete;

  // False when the page could not get a WebGL2 context.
  bool usable() const { return window_ != nullptr; }
  void frame();
  // The page was hidden (another tab, the phone locked, the page closing) or shown again.
  void visibilityChanged(bool hidden);
  // The browser took the GL context away (a GPU reset, too many pages) or gave it back: nothing is
  // drawn meanwhile, and the renderer makes its GPU resources again after.
  void contextLost() { contextLost_ = true; }
  void contextRestored();
  std::string probe();

 private:
  bool start();
  void draw();

  WebStorage storage_;
  GLFWwindow* window_ = nullptr;
  std::unique_ptr<eng::OpenAlAudioOutput> openAl_;
  std::unique_ptr<eng::AudioOutput> silence_;
  std::unique_ptr<Tarnwick::Services::AdNetwork> adNetwork_;
  WebHaptics haptics_;
  WebNotifier notifier_;
  WebUrlOpener urlOpener_;
  eng::SystemWallClock wallClock_;
  std::unique_ptr<sdk::LocalNotifications> notifications_;
  std::unique_ptr<GameBoot> boot_;
  std::unique_ptr<eng::ui::SceneDrawListSource> interface_;
  eng::RenderSettings renderSettings_;
  eng::RenderList renderList_;
  eng::render::Renderer renderer_;
  PointerTracker pointer_;
  TouchInput touch_{pointer_};
  FrameClock clock_;
  PageScreen screen_;
  RenderScale renderScale_;
  double lastFrameStart_ = 0.0;
  bool failed_ = false;
  bool paused_ = false;
  bool contextLost_ = false;
  long long frames_ = 0;
  double frameMs_ = 0.0;  // the main thread's time in a frame (simulate, draw calls), recent average
};

}  // namespace app
