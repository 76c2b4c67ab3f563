#include "app/headless/HeadlessRun.h"

#include <algorithm>
#include <iostream>

#include "app/common/GameBoot.h"
#include "app/common/OptionsBoot.h"
#include "app/common/ScriptedPlay.h"
#include "engine/core/Log.h"
#include "engine/core/NothingDrawn.h"
#include "engine/core/Runtime.h"
#include "engine/platform/AtomicFile.h"
#include "game/persistence/SaveDataFormat.h"
#include "game/persistence/SaveFile.h"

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
  ScriptedPlay play;
  eng::NothingDrawn nothingDrawn;  // outlives the boot, like the services it joins
  if (!play.loadScript(options)) return 2;
  const auto adNetwork = AdNetworkFromOptions(options);  // outlives the boot, which hands it to the game
  std::optional<GameBootDef> def = GameBootDefFromOptions(options);
  if (!def) return 2;
  def->adNetwork = adNetwork.get();
  auto boot = GameBoot::open(*def);
  if (!boot) return 2;
  eng::Runtime& runtime = boot->runtime();
  runtime.provide<eng::NothingDrawn>(&nothingDrawn);
  play.attach(runtime, options);

  int exitCode = 0;
  const long long frames = framesToRun(options);
  long long frame = 1;
  for (; frame <= frames; ++frame) {
    play.beforeFrame(frame);
    runtime.step(kFrameSeconds);
    const ScriptedPlay::Outcome outcome = play.afterFrame();
    if (outcome == ScriptedPlay::Outcome::Done) break;
    if (outcome == ScriptedPlay::Outcome::Failed) {
      exitCode = 3;
      break;
    }
  }
  eng::log::info("ran {} frames ({:.2f} s of game time) in scene '{}'", std::min(frame, frames), runtime.time().time(),
                 runtime.activeScene() ? runtime.activeScene()->name() : std::string("none"));
  if (!boot->shutdown()) exitCode = 1;
  return exitCode;
}

}  // namespace app
