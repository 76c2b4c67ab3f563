#include "app/web/WebLoop.h"

#include <GLFW/glfw3.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include "app/web/PageProbe.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/scene/HouseAdStock.h"
#include "game/services/ads/TestAdNetwork.h"

namespace app {

namespace {

constexpr const char* kStorageFolder = "/persist";
// Where the page's build puts the designer data inside the packed file system.
constexpr const char* kContentFolder = "/content";

// clang-format off
EM_JS(void, noteFirstFrame, (), {
  Module.tarnwickFirstFrameMs = performance.now();
  const loading = document.getElementById('loading');
  if (loading) loading.remove();
});
// clang-format on

// Each page load its own run: the same seed would lay out the same obstacles every time.
std::uint64_t freshSeed() {
  return static_cast<std::uint64_t>(emscripten_random() * 4294967296.0) ^
         static_cast<std::uint64_t>(emscripten_get_now() * 1000.0);
}

GLFWwindow* openCanvas() {
  if (!glfwInit()) return nullptr;
  glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
  const PageScreen screen = measurePage();
  GLFWwindow* window = glfwCreateWindow(screen.pixels.x, screen.pixels.y, "Tarnwick", nullptr, nullptr);
  if (window) glfwMakeContextCurrent(window);
  return window;
}

}  // namespace

WebLoop::WebLoop() : storage_(kStorageFolder) {
  window_ = openCanvas();
  if (!window_) eng::log::error("the page got no WebGL2 context; the game cannot be drawn");
}

WebLoop::~WebLoop() {
  if (boot_) boot_->shutdown();
  boot_.reset();
  if (window_) glfwDestroyWindow(window_);
  glfwTerminate();
}

bool WebLoop::start() {
  openAl_ = eng::OpenAlAudioOutput::open();
  if (!openAl_) silence_ = std::make_unique<eng::NullAudioOutput>();
  if (pageHasParameter("test-ads")) adNetwork_ = std::make_unique<Tarnwick::Services::TestAdNetwork>(2.0);
  GameBootDef def = DefaultGameBootDef();
  def.contentFolder = kContentFolder;
  def.dataFolder = storage_.folder();
  def.seed = freshSeed();
  def.audio = openAl_ ? static_cast<eng::AudioOutput*>(openAl_.get()) : silence_.get();
  def.adNetwork = adNetwork_.get();
  // Without ?test-ads the page shows the game's own house ads, as the desktop does by default.
  def.makeAdNetwork = [](const Tarnwick::Scenes::GameContent& content, std::uint64_t seed) {
    return std::unique_ptr<Tarnwick::Services::AdNetwork>(Tarnwick::Scenes::MakeHouseAdNetwork(content, seed));
  };
  def.haptics = &haptics_;
  notifications_ = std::make_unique<sdk::LocalNotifications>(storage_.folder(), notifier_, wallClock_);
  def.provideServices = [this](eng::Runtime& runtime) {
    runtime.provide<sdk::LocalNotifications>(notifications_.get());
    runtime.provide<eng::UrlOpener>(&urlOpener_);
  };
  boot_ = GameBoot::open(def);
  if (!boot_) return false;
  eng::Runtime& runtime = boot_->runtime();
  interface_ = std::make_unique<eng::ui::SceneDrawListSource>(runtime);
  runtime.provide<eng::ui::DrawListSource>(interface_.get());
  return true;
}

void WebLoop::frame() {
  if (failed_ || !window_) return;
  if (!boot_) {
    if (!storage_.ready()) return;
    if (!start()) {
      failed_ = true;
      eng::log::error("the game could not start; see the messages above");
      return;
    }
  }
  if (paused_) return;
  const double began = emscripten_get_now();
  if (lastFrameStart_ > 0.0) renderScale_.frameInterval((began - lastFrameStart_) / 1000.0);
  lastFrameStart_ = began;
  screen_ = measurePage(renderScale_.scale());
  pointer_.setScreen(screen_.cssSize, glm::vec2(screen_.pixels));
  eng::Runtime& runtime = boot_->runtime();
  runtime.input().setPointer(pointer_.pressed(), pointer_.position());
  pointer_.endFrame();
  runtime.simulate(clock_.tick(emscripten_get_now() / 1000.0));
  ++frames_;
  if (openAl_) openAl_->pump();
  draw();
  runtime.finishFrame();
  if (frames_ == 1) noteFirstFrame();
  storage_.syncIfChanged();
  if (touch_.touched()) WebNotifier::askOnce();
  // An average over about a second, without keeping the samples.
  frameMs_ += (emscripten_get_now() - began - frameMs_) / 60.0;
}

void WebLoop::draw() {
  eng::Scene* scene = boot_->runtime().activeScene();
  if (!scene || contextLost_) return;
  renderSettings_.safeAreaInsets = screen_.safeAreaInsets;
  renderList_.build(*scene, screen_.pixels, renderSettings_);
  renderer_.draw(renderList_);
}

void WebLoop::contextRestored() {
  contextLost_ = false;
  renderer_.contextLost();
  eng::log::info("the GL context is back; the renderer starts over");
}

void WebLoop::visibilityChanged(bool hidden) {
  if (!boot_ || hidden == paused_) return;
  paused_ = hidden;
  eng::log::info("application {}", hidden ? "paused" : "resumed");
  boot_->runtime().setApplicationPaused(hidden);
  if (hidden) {
    // A hidden page may be closed without another word: what the game holds goes to storage now.
    boot_->preferences().flushIfDirty();
    storage_.syncNow();
  } else {
    clock_.reset();
    lastFrameStart_ = 0.0;
  }
}

std::string WebLoop::probe() {
  if (!boot_) return "{}";
  return probeJson(boot_->runtime(), screen_, storage_.completedSyncs(), frameMs_);
}

}  // namespace app
