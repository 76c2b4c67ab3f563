#include "app/desktop/DesktopRun.h"

#include <SDL.h>

#include <chrono>
#include <limits>
#include <memory>
#include <thread>

#include "app/common/GameBoot.h"
#include "app/common/OptionsBoot.h"
#include "app/common/ScriptedPlay.h"
#include "app/desktop/FrameClock.h"
#include "app/desktop/FrameThrottle.h"
#include "app/desktop/GlWindow.h"
#include "app/desktop/PeakMemory.h"
#include "app/desktop/PointerTracker.h"
#include "app/desktop/Screenshot.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/backends/gles3/Gl.h"
#include "engine/backends/gles3/Renderer.h"
#include "engine/backends/sdl/SdlAudioOutput.h"
#include "engine/backends/sdl/SdlHaptics.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/SceneDrawListSource.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point t) { return std::chrono::duration<double>(t.time_since_epoch()).count(); }

long long epochNanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Why the application is paused; it runs again once none of these holds.
struct PauseReasons {
  bool unfocused = false;
  bool minimised = false;
  bool background = false;
  bool any() const { return unfocused || minimised || background; }
  bool hidden() const { return minimised || background; }
};

class DesktopLoop {
 public:
  DesktopLoop(const Options& options, const DisplayOptions& display, GlWindow& window)
      : options_(options), display_(display), window_(window) {}

  int run();

 private:
  void handle(const SDL_Event& e);
  void applyPause();
  bool frame(long long number, long long last);

  const Options& options_;
  const DisplayOptions& display_;
  GlWindow& window_;
  std::unique_ptr<eng::AudioOutput> audio_;
  std::unique_ptr<eng::SdlHaptics> haptics_;
  std::unique_ptr<Tarnwick::Services::AdNetwork> adNetwork_;  // with the devices, outliving the boot
  std::unique_ptr<GameBoot> boot_;
  std::unique_ptr<eng::ui::SceneDrawListSource> interface_;
  eng::render::Renderer renderer_;
  FrameThrottle throttle_;
  ScriptedPlay play_;
  PointerTracker pointer_;
  FrameClock clock_;
  PauseReasons pause_;
  bool paused_ = false;
  bool running_ = true;
  bool unattended_ = false;  // a script, the bot or a screenshot run: focus changes are no reason to stop
  int sleepTimeout_ = 0;
  int exitCode_ = 0;
  long long framesRun_ = 0;
  bool selfPaced_ = false;  // no vsync, or one that does not hold swaps back (SDL's offscreen driver)
  Clock::time_point pacingCheckStart_{};
  Clock::time_point nextFrameAt_{};
  // Written or failed: either way the run has reported on it.
  bool screenshotTaken_ = false;
};

int DesktopLoop::run() {
  if (!play_.loadScript(options_)) return 2;
  audio_ = eng::SdlAudioOutput::open();
  if (!audio_) audio_ = std::make_unique<eng::NullAudioOutput>();
  haptics_ = std::make_unique<eng::SdlHaptics>();
  adNetwork_ = AdNetworkFromOptions(options_);
  std::optional<GameBootDef> def = GameBootDefFromOptions(options_);
  if (!def) return 2;
  def->haptics = haptics_.get();
  def->audio = audio_.get();
  def->adNetwork = adNetwork_.get();
  def->language = display_.lang;
  boot_ = GameBoot::open(*def);
  if (!boot_) return 2;
  eng::Runtime& runtime = boot_->runtime();
  interface_ = std::make_unique<eng::ui::SceneDrawListSource>(runtime);
  runtime.provide<eng::ui::DrawListSource>(interface_.get());
  play_.attach(runtime, options_);
  const glm::vec4 insets = display_.safeAreaInsets;
  renderer_.setSafeAreaInsets(insets.x, insets.y, insets.z, insets.w);
  unattended_ = play_.drivesPointer() || display_.screenshot.has_value();
  selfPaced_ = !window_.vsync();

  // A window is played until it is closed; a screenshot, --frames or --seconds set an end.
  const bool bounded = options_.frames || options_.seconds || display_.screenshot;
  const long long last = bounded ? framesToRun(options_) : std::numeric_limits<long long>::max();
  long long number = 1;
  for (; running_ && number <= last; ++number) {
    if (!frame(number, last)) break;
  }
  eng::log::info("ran {} frames ({:.2f} s of game time) in scene '{}'", framesRun_, runtime.time().time(),
                 runtime.activeScene() ? runtime.activeScene()->name() : std::string("none"));
  if (display_.screenshot && !screenshotTaken_) {
    eng::log::error("screenshot: the run ended after frame {}, before frame {}; no screenshot written", framesRun_,
                    last);
    if (exitCode_ == 0) exitCode_ = 1;
  }
  if (auto kib = peakResidentKib()) eng::log::info("peak memory: {:.1f} MiB (VmHWM {} kB)", *kib / 1024.0, *kib);
  renderer_.releaseGpuResources();
  throttle_.release();
  if (!boot_->shutdown()) exitCode_ = 1;
  boot_.reset();
  interface_.reset();
  haptics_.reset();
  audio_.reset();
  return exitCode_;
}

// One frame; false when the run ends with it.
bool DesktopLoop::frame(long long number, long long last) {
  eng::Runtime& runtime = boot_->runtime();
  pointer_.setScreen(glm::vec2(window_.windowSize()), glm::vec2(window_.drawableSize()));
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e);
  if (!running_) return false;
  while (paused_ && running_) {
    // Nothing moves while the game is away; a visible window is still redrawn now and then.
    SDL_WaitEventTimeout(nullptr, 100);
    while (SDL_PollEvent(&e)) handle(e);
    if (!pause_.hidden() && runtime.activeScene()) {
      renderer_.render(*runtime.activeScene(), window_.drawableSize());
      window_.swap();
    }
  }
  if (!running_) return false;

  if (display_.loseContextAt && number == *display_.loseContextAt) {
    window_.restoreContext(true);
    renderer_.contextLost();
    throttle_.forget();
  }

  const auto start = Clock::now();
  const bool fixedStep = display_.fixedStep || display_.screenshot;
  const float delta = fixedStep ? FrameClock::kNominal : clock_.tick(seconds(start));
  if (!play_.drivesPointer()) runtime.input().setPointer(pointer_.pressed(), pointer_.position());
  pointer_.endFrame();
  play_.beforeFrame(number);
  runtime.simulate(delta);
  ++framesRun_;

  const glm::ivec2 pixels = window_.drawableSize();
  if (eng::Scene* scene = runtime.activeScene()) renderer_.render(*scene, pixels);
  bool done = false;
  if (display_.screenshot && number == last) {
    std::string error;
    if (writeScreenshot(*display_.screenshot, pixels, error)) {
      eng::log::info("screenshot of frame {} ({}x{}) written to {}", number, pixels.x, pixels.y,
                     display_.screenshot->string());
    } else {
      eng::log::error("screenshot: {}", error);
      exitCode_ = 1;
    }
    screenshotTaken_ = done = true;
  }
  runtime.finishFrame();
  window_.swap();
  throttle_.frameSubmitted();
  if (number == 1) eng::log::info("first frame drawn at {} ns since the epoch", epochNanoseconds());

  if (runtime.sleepTimeout() != sleepTimeout_) {
    sleepTimeout_ = runtime.sleepTimeout();
    if (sleepTimeout_ == eng::Runtime::kNeverSleep)
      SDL_DisableScreenSaver();
    else
      SDL_EnableScreenSaver();
  }

  switch (play_.afterFrame()) {
    case ScriptedPlay::Outcome::Continue:
      break;
    case ScriptedPlay::Outcome::Done:
      return false;
    case ScriptedPlay::Outcome::Failed:
      exitCode_ = 3;
      return false;
  }
  if (done) return false;

  // Without vsync the loop paces itself to the frame rate the game asks for; screenshots run flat out.
  const int fps = runtime.targetFrameRate() > 0 ? runtime.targetFrameRate() : 60;
  constexpr long long kPacingCheckFrames = 60;
  if (number == 1) pacingCheckStart_ = Clock::now();
  if (!selfPaced_ && number == 1 + kPacingCheckFrames) {
    // Vsync that was granted but waits for nothing shows as frames far faster than any display.
    const double took = std::chrono::duration<double>(Clock::now() - pacingCheckStart_).count();
    if (took < static_cast<double>(kPacingCheckFrames) / (2.5 * fps)) {
      selfPaced_ = true;
      eng::log::info("window: swaps are not held to the display; pacing to {} frames a second", fps);
    }
  }
  if (selfPaced_ && !display_.screenshot) {
    // A steady cadence: each frame is due one period after the last one was due, not after it ended.
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    const auto now = Clock::now();
    nextFrameAt_ = nextFrameAt_ + period < now - period ? now : nextFrameAt_ + period;
    std::this_thread::sleep_until(nextFrameAt_);
  }
  return true;
}

void DesktopLoop::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      running_ = false;
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      pause_.background = true;
      applyPause();
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      // The system may have taken the context while the app was away.
      if (!window_.restoreContext()) {
        renderer_.contextLost();
        throttle_.forget();
      }
      pause_.background = false;
      applyPause();
      break;
    case SDL_RENDER_DEVICE_RESET:
      window_.restoreContext(true);
      renderer_.contextLost();
      throttle_.forget();
      break;
    case SDL_WINDOWEVENT:
      if (e.window.windowID != window_.id()) break;
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
          pointer_.cancel();
          pause_.unfocused = !unattended_;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          pause_.unfocused = false;
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          pause_.minimised = true;
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
          pause_.minimised = false;
          break;
        default:
          break;
      }
      applyPause();
      break;
    case SDL_KEYDOWN:
      if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) window_.toggleFullscreen();
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        pointer_.mouseButton(e.type == SDL_MOUSEBUTTONDOWN,
                             {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID)
        pointer_.mouseMotion({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
      break;
    case SDL_FINGERDOWN:
      pointer_.fingerDown(e.tfinger.fingerId, {e.tfinger.x, e.tfinger.y});
      break;
    case SDL_FINGERMOTION:
      pointer_.fingerMotion(e.tfinger.fingerId, {e.tfinger.x, e.tfinger.y});
      break;
    case SDL_FINGERUP:
      pointer_.fingerUp(e.tfinger.fingerId, {e.tfinger.x, e.tfinger.y});
      break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
      haptics_->rescan();
      break;
    default:
      break;
  }
}

void DesktopLoop::applyPause() {
  const bool paused = pause_.any();
  if (paused == paused_) return;
  paused_ = paused;
  eng::log::info("application {}", paused ? "paused" : "resumed");
  boot_->runtime().setApplicationPaused(paused);
  // A paused phone app may be killed without another word: what the store holds goes to disk now.
  if (paused) boot_->preferences().flushIfDirty();
  if (!paused) clock_.reset();
}

}  // namespace

int runDesktop(const Options& options, const DisplayOptions& display, GlWindow& window) {
  DesktopLoop loop(options, display, window);
  return loop.run();
}

}  // namespace app
