/*
 * Runs the game in a window from start-up to exit code. run() opens the devices, boots the game
 * with them, then repeats frame() until the window is closed, the frame limit is reached or the
 * bot ends the run. Each frame takes in events, waits out a pause, simulates, draws, swaps and
 * paces. Window events come back through the listener methods, which set the `paused_` and
 * `running_` flags the loop tests; they use the boot and the haptics, so events must not be polled
 * before both exist.
 */
#include "app/desktop/DesktopRun.h"

#include <SDL.h>

#include <chrono>
#include <limits>
#include <memory>
#include <thread>

#include "app/common/ClockSeed.h"
#include "app/common/GameBoot.h"
#include "app/common/OptionsBoot.h"
#include "app/common/ScriptedPlay.h"
#include "app/desktop/DesktopServices.h"
#include "app/desktop/FrameClock.h"
#include "app/desktop/FramePacer.h"
#include "app/desktop/FrameThrottle.h"
#include "app/desktop/GlWindow.h"
#include "app/desktop/PeakMemory.h"
#include "app/desktop/PointerTracker.h"
#include "app/desktop/RenderScale.h"
#include "app/desktop/Screenshot.h"
#include "app/desktop/WindowEvents.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/backends/gles3/Renderer.h"
#include "engine/backends/sdl/SdlAudioOutput.h"
#include "engine/backends/sdl/SdlHaptics.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene3d/RenderList.h"
#include "engine/ui/SceneDrawListSource.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point t) { return std::chrono::duration<double>(t.time_since_epoch()).count(); }

// System clock rather than the steady one: only time since the epoch can be compared with a
// timestamp taken by another process.
long long epochNanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

class DesktopLoop final : private WindowEvents::Listener {
 public:
  DesktopLoop(const Options& options, const DisplayOptions& display, GlWindow& window)
      : options_(options),
        display_(display),
        window_(window),
        services_(display.network),
        events_(window, pointer_, *this),
        pacer_(window.vsync()) {}

  int run();

 private:
  bool frame(long long number, long long last);
  void pollEvents();
  void waitWhilePaused();
  void step(long long number);
  bool draw(glm::ivec2 pixels);
  void reportScene(glm::ivec2 screen);
  void writeScreenshotOf(long long number, glm::ivec2 pixels);
  void present(long long number);
  bool scriptGoesOn();
  void pace(long long number);

  void quit() override { running_ = false; }
  void pauseChanged() override;
  void contextLost() override;
  void controllersChanged() override { haptics_->rescan(); }

  const Options& options_;
  const DisplayOptions& display_;
  GlWindow& window_;
  std::unique_ptr<eng::AudioOutput> audio_;
  std::unique_ptr<eng::SdlHaptics> haptics_;
  std::unique_ptr<Tarnwick::Services::AdNetwork> adNetwork_;  // with the devices, outliving the boot
  DesktopServices services_;                                  // outlives the boot too
  std::unique_ptr<GameBoot> boot_;
  std::unique_ptr<eng::ui::SceneDrawListSource> interface_;
  eng::RenderSettings renderSettings_;
  eng::RenderList renderList_;
  eng::render::Renderer renderer_;
  FrameThrottle throttle_;
  ScriptedPlay play_;
  PointerTracker pointer_;
  WindowEvents events_;
  FrameClock clock_;
  FramePacer pacer_;
  bool paused_ = false;
  bool running_ = true;
  int sleepTimeout_ = 0;
  int exitCode_ = 0;
  long long framesRun_ = 0;
  // Written or failed: either way the run has reported on it.
  bool screenshotTaken_ = false;
  glm::ivec2 reportedScene_{0};
};

int DesktopLoop::run() {
  // A bad script ends the run before a device is opened or a folder made.
  if (!play_.loadScript(options_)) return 2;
  audio_ = eng::SdlAudioOutput::open();
  if (!audio_) audio_ = std::make_unique<eng::NullAudioOutput>();
  haptics_ = std::make_unique<eng::SdlHaptics>();
  adNetwork_ = AdNetworkFromOptions(options_);
  std::optional<GameBootDef> def = GameBootDefFromOptions(options_);
  if (!def) return 2;
  if (!options_.seed) {
    def->seed = ClockSeed();
    eng::log::info("random source seeded from the clock with {} (--seed {} plays this layout again)", def->seed,
                   def->seed);
  }
  def->haptics = haptics_.get();
  def->audio = audio_.get();
  def->adNetwork = adNetwork_.get();
  def->language = display_.lang;
  // The definition's own callback is copied into the lambda before this assignment replaces it, so
  // both run, the desktop's first. The lambda holds `this`, so the boot must not outlive the loop.
  def->provideServices = [this, provideMore = def->provideServices](eng::Runtime& runtime) {
    services_.provide(runtime);
    if (provideMore) provideMore(runtime);
  };
  boot_ = GameBoot::open(*def);
  if (!boot_) return 2;
  eng::Runtime& runtime = boot_->runtime();
  interface_ = std::make_unique<eng::ui::SceneDrawListSource>(runtime);
  runtime.provide<eng::ui::DrawListSource>(interface_.get());
  play_.attach(runtime, options_);
  renderSettings_.safeAreaInsets = display_.safeAreaInsets;
  // Comes after attach(), which creates the bot; before it, drivesPointer() would be false for
  // --autoplay without a script.
  events_.setUnattended(play_.drivesPointer() || display_.screenshot.has_value());

  // A window is played until it is closed; a screenshot, --frames or --seconds set an end.
  const bool bounded = options_.frames || options_.seconds || display_.screenshot;
  // --seconds 2.5 gives 150 frames and --screenshot alone 360, of which the last is pictured.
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
    // A failed bot has already set 3, which says more than 1 and is kept.
    if (exitCode_ == 0) exitCode_ = 1;
  }
  if (auto kib = peakResidentKib()) eng::log::info("peak memory: {:.1f} MiB (VmHWM {} kB)", *kib / 1024.0, *kib);
  // GPU objects are given back while the window's GL context still exists.
  renderer_.releaseGpuResources();
  throttle_.release();
  if (!boot_->shutdown()) exitCode_ = 1;
  // The boot goes before the interface source, haptics and audio, which it was lent as raw
  // pointers. The ad network and services_ stay until the loop itself is destroyed.
  boot_.reset();
  interface_.reset();
  haptics_.reset();
  audio_.reset();
  return exitCode_;
}

// One frame; false when the run ends with it.
bool DesktopLoop::frame(long long number, long long last) {
  pollEvents();
  waitWhilePaused();
  if (!running_) return false;
  step(number);
  const glm::ivec2 pixels = window_.drawableSize();
  draw(pixels);
  const bool finalShot = display_.screenshot && number == last;
  // Has to come before present(): after a swap the back buffer's contents are undefined.
  if (finalShot) writeScreenshotOf(number, pixels);
  // What the frame marked for destruction goes once it has been drawn.
  boot_->runtime().finishFrame();
  present(number);
  // scriptGoesOn() is asked first, so the pictured frame still counts for the bot: a level passed
  // in it is printed and a failure sets the exit code.
  const bool goOn = scriptGoesOn() && !finalShot;
  if (goOn) pace(number);
  return goOn;
}

void DesktopLoop::pollEvents() {
  pointer_.setScreen(glm::vec2(window_.windowSize()), glm::vec2(window_.drawableSize()));
  events_.poll();
}

void DesktopLoop::waitWhilePaused() {
  // `number` and framesRun_ stand still here, so a pause uses up none of --frames. Testing
  // running_ as well lets the window be closed during a pause.
  while (paused_ && running_) {
    // Nothing moves while the game is away; a visible window is still redrawn now and then.
    events_.wait(100);
    services_.whilePaused();
    if (!events_.pause().hidden() && draw(window_.drawableSize())) window_.swap();
  }
}

// The pointer as the frame starts, then the game's frame on its clock.
void DesktopLoop::step(long long number) {
  // Done before simulating and drawing, so this same frame already has to be drawn in the new
  // context. contextLost() is called directly here rather than through events_.
  if (display_.loseContextAt && number == *display_.loseContextAt) {
    window_.restoreContext(true);
    contextLost();
  }
  eng::Runtime& runtime = boot_->runtime();
  // A picture also needs the fixed step: frame 360 then comes after 360 steps of 1/60 s, however
  // fast the machine is.
  const bool fixedStep = display_.fixedStep || display_.screenshot;
  const float delta = fixedStep ? FrameClock::kNominal : clock_.tick(seconds(Clock::now()));
  // Left alone when a script or the bot has the pointer, or the mouse would overwrite the position
  // held between script events.
  if (!play_.drivesPointer()) runtime.input().setPointer(pointer_.pressed(), pointer_.position());
  pointer_.endFrame();
  play_.beforeFrame(number);
  runtime.simulate(delta);
  ++framesRun_;
}

// The active scene as it stands, into the current framebuffer; false when there is no scene.
bool DesktopLoop::draw(glm::ivec2 pixels) {
  eng::Scene* scene = boot_->runtime().activeScene();
  if (!scene) return false;
  renderList_.build(*scene, pixels, renderSettings_);
  // Per frame: a window made fullscreen or resized changes what the default should be.
  renderer_.setSceneScale(renderScaleFor(display_.renderScale, pixels, display_.msaa));
  renderer_.draw(renderList_);
  reportScene(pixels);
  return true;
}

// Said once per size: how sharp the scene is drawn and what its own target costs.
void DesktopLoop::reportScene(glm::ivec2 screen) {
  const glm::ivec2 scene = renderer_.lastScenePixels();
  // Only the last size is kept, so sizes A, B, A give three lines. A width of zero or less is not
  // reported.
  if (scene == reportedScene_ || scene.x <= 0) return;
  reportedScene_ = scene;
  eng::log::info("render: the scene at {}x{} of the screen's {}x{} (its own target: {:.1f} MiB)", scene.x, scene.y,
                 screen.x, screen.y, static_cast<double>(renderer_.sceneTargetBytes()) / (1024.0 * 1024.0));
}

void DesktopLoop::writeScreenshotOf(long long number, glm::ivec2 pixels) {
  std::string error;
  if (writeScreenshot(*display_.screenshot, pixels, error)) {
    eng::log::info("screenshot of frame {} ({}x{}) written to {}", number, pixels.x, pixels.y,
                   display_.screenshot->string());
  } else {
    eng::log::error("screenshot: {}", error);
    exitCode_ = 1;
  }
  screenshotTaken_ = true;
}

// The drawn frame to the screen, and the screen saver held off while the game asks for it.
void DesktopLoop::present(long long number) {
  window_.swap();
  throttle_.frameSubmitted();
  if (number == 1) eng::log::info("first frame drawn at {} ns since the epoch", epochNanoseconds());
  const int sleepTimeout = boot_->runtime().sleepTimeout();
  if (sleepTimeout == sleepTimeout_) return;
  sleepTimeout_ = sleepTimeout;
  if (sleepTimeout_ == eng::Runtime::kNeverSleep)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

bool DesktopLoop::scriptGoesOn() {
  switch (play_.afterFrame()) {
    case ScriptedPlay::Outcome::Continue:
      return true;
    case ScriptedPlay::Outcome::Done:
      return false;
    case ScriptedPlay::Outcome::Failed:
      // 3 marks a bot that gave up, apart from 2 for a run that could not start and 1 for a failed
      // screenshot or shutdown.
      exitCode_ = 3;
      return false;
  }
  return false;
}

void DesktopLoop::pace(long long number) {
  // A target of 0 or less is paced as 60.
  const int wanted = boot_->runtime().targetFrameRate();
  const auto due = pacer_.framePresented(number, wanted > 0 ? wanted : 60, Clock::now());
  // Screenshots run flat out.
  if (due && !display_.screenshot) std::this_thread::sleep_until(*due);
}

void DesktopLoop::pauseChanged() {
  const bool paused = events_.pause().any();
  // Pausing can have several reasons at once: a second one arriving, or one of two ending, changes
  // nothing here, so the game is told and the store flushed once per pause.
  if (paused == paused_) return;
  paused_ = paused;
  eng::log::info("application {}", paused ? "paused" : "resumed");
  boot_->runtime().setApplicationPaused(paused);
  // A paused phone app may be killed without another word: what the store holds goes to disk now.
  if (paused) boot_->preferences().flushIfDirty();
  // Otherwise the first tick after the pause could count the whole time away as one frame.
  if (!paused) clock_.reset();
}

void DesktopLoop::contextLost() {
  // Nothing is released as at the end of run(): the GL objects went with the old context, and
  // their names mean nothing in the new one.
  renderer_.contextLost();
  throttle_.forget();
}

}  // namespace

int runDesktop(const Options& options, const DisplayOptions& display, GlWindow& window) {
  DesktopLoop loop(options, display, window);
  return loop.run();
}

}  // namespace app
