#include "app/headless/HeadlessRun.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "app/headless/AutoplayBot.h"
#include "app/headless/InputScript.h"
#include "engine/content/ContentFile.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/WallClock.h"
#include "game/persistence/GameUtils.h"
#include "game/persistence/SaveDataFormat.h"
#include "game/game_flow/GameController.h"
#include "game/persistence/SaveFile.h"
#include "game/scene/GameScenes.h"

namespace app {

namespace {
constexpr float kFrameSeconds = 1.0f / 60.0f;
}

int dumpSave(const std::filesystem::path& file) {
  auto read = eng::readWholeFile(file, Tarnwick::SaveFile::kMaxFileBytes);
  if (!read.bytes) {
    eng::log::error("{}", read.error);
    return 1;
  }
  auto decoded = Tarnwick::Views::DecodeSaveData(*read.bytes);
  if (!decoded.data) {
    eng::log::error("{} is not a progress record: {}", file.string(), decoded.error);
    return 1;
  }
  std::cout << Tarnwick::Views::SaveDataToJson(*decoded.data) << '\n';
  return 0;
}

int runHeadless(const Options& options) {
  std::optional<InputScript> script;
  if (options.inputScript) {
    std::string error;
    script = InputScript::load(*options.inputScript, error);
    if (!script) {
      eng::log::error("input script: {}", error);
      return 2;
    }
  }

  std::shared_ptr<Tarnwick::Scenes::GameContent> content;
  try {
    content = std::make_shared<Tarnwick::Scenes::GameContent>(Tarnwick::Scenes::GameContent::Load(options.contentDir));
  } catch (const eng::content::ContentError& e) {
    eng::log::error("cannot start: {}", e.what());
    return 2;
  }

  // A bot must never play on the player's own progress: without --data-dir it gets a fresh folder.
  std::optional<std::filesystem::path> dataDir = options.dataDir;
  if (options.autoplay && !dataDir) {
    char pattern[] = "/tmp/tarnwick-autoplay-XXXXXX";
    if (const char* made = ::mkdtemp(pattern)) dataDir = made;
  }
  const auto folder = eng::resolveDataFolder(dataDir);
  if (!folder.ok()) {
    eng::log::error("cannot start: {}", folder.error);
    return 2;
  }
  eng::log::info("data folder: {}", folder.path.string());

  eng::PreferenceStore preferences(folder.path);
  eng::SystemWallClock clock;
  GameUtils::Bind(&preferences, &clock);
  Tarnwick::SaveFile saveFile(folder.path, content->settings.saveLibraryName);
  eng::LoggingHaptics haptics;

  int exitCode = 0;
  {
    eng::Runtime runtime;
    runtime.random().setSeed(options.seed);
    runtime.provide<eng::PreferenceStore>(&preferences);
    runtime.provide<eng::WallClock>(&clock);
    runtime.provide<Tarnwick::SaveFile>(&saveFile);
    runtime.provide<eng::Haptics>(&haptics);
    runtime.provide<const Tarnwick::Config::GameSettings>(&content->settings);
    Tarnwick::Scenes::RegisterScenes(runtime, content);
    runtime.loadScene(Tarnwick::Scenes::kStartupScene);

    const long long frames = framesToRun(options);
    std::size_t nextEvent = 0;
    glm::vec2 pointer{0.0f, 0.0f};
    std::optional<AutoplayBot> bot;
    if (options.autoplay) bot.emplace(runtime);
    int levelsPassed = 0;
    long long frame = 1;
    for (; frame <= frames; ++frame) {
      while (script && nextEvent < script->events.size() &&
             script->events[nextEvent].frame <= static_cast<std::uint64_t>(frame)) {
        const PointerEvent& e = script->events[nextEvent++];
        if (e.down) pointer = e.position;
        runtime.input().setPointer(e.down, pointer);
      }
      if (bot) bot->beforeFrame();
      runtime.step(kFrameSeconds);
      if (!bot) continue;
      if (bot->afterFrame()) {
        std::cout << AutoplayBot::Describe(bot->lastPassed()) << std::endl;
        if (options.levels && ++levelsPassed >= *options.levels) break;
      }
      if (bot->attemptsOnCurrentLevel() > options.maxAttempts) {
        eng::log::error("autoplay: level {} not passed in {} attempts",
                        Tarnwick::Views::GameController::Instance->level + 1, options.maxAttempts);
        exitCode = 3;
        break;
      }
    }
    eng::log::info("ran {} frames ({:.2f} s of game time) in scene '{}'", std::min(frame, frames),
                   runtime.time().time(), runtime.activeScene() ? runtime.activeScene()->name() : std::string("none"));
    // Quitting: what the store holds must reach the disk; the scenes save their own progress.
    runtime.setApplicationPaused(true);
  }
  if (!preferences.flushIfDirty()) exitCode = 1;
  GameUtils::Bind(nullptr, nullptr);
  return exitCode;
}

}  // namespace app
