#include "tests/fuzz/ContentPlay.h"

#include <optional>
#include <stdexcept>

#include "app/common/GameBoot.h"
#include "app/common/OptionsBoot.h"
#include "app/common/ScriptedPlay.h"
#include "engine/core/NothingDrawn.h"
#include "engine/core/Runtime.h"
#include "engine/platform/AtomicFile.h"
#include "game/game_flow/GameController.h"
#include "game/persistence/SaveDataFormat.h"
#include "game/persistence/SaveFile.h"

namespace fuzz {

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
// Where the bot's finger rests: clear of every button.
constexpr glm::vec2 kFingerAt{270.0f, 480.0f};

// What counts as the game moving on: the level counter, the game counter (a new layout after a pass
// or a restart) and the game being over (the knife lost). A level counter held at the top of its range
// still moves the game counter when it is passed.
struct Progress {
  bool started = false;
  int level = 0;
  int gameCount = 0;
  bool over = false;

  static Progress Of(const Tarnwick::Views::GameController* gc) {
    if (!gc || !gc->hasStarted()) return {};
    return {true, gc->level, gc->gameCount, gc->gameState == Tarnwick::GameState::Over};
  }
  bool operator==(const Progress&) const = default;
};

std::string Describe(const Progress& p, double seconds) {
  if (!p.started) return "the game scene never started in " + std::to_string(seconds) + " s of game time";
  return "level " + std::to_string(p.level + 1) + ", game " + std::to_string(p.gameCount) + ", " +
         (p.over ? "over" : "playing") + ": nothing ended in " + std::to_string(seconds) +
         " s of game time, the last half with the finger down";
}

// The record with its level changed, written where the boot will find it.
void WriteStartingSave(const PlayCase& c) {
  if (c.record.empty()) return;
  auto read = eng::readWholeFile(c.record, Tarnwick::SaveFile::kMaxFileBytes);
  if (!read.bytes) throw std::runtime_error("cannot read " + c.record.string() + ": " + read.error);
  auto decoded = Tarnwick::Views::DecodeSaveData(*read.bytes);
  if (!decoded.data) throw std::runtime_error(c.record.string() + ": " + decoded.error);
  decoded.data->level = c.startLevel;
  // The reader takes the record under any library name.
  if (!Tarnwick::SaveFile(c.dataFolder, "Assembly-CSharp").Save(*decoded.data))
    throw std::runtime_error("cannot write the starting save in " + c.dataFolder.string());
}

}  // namespace

PlayOutcome PlayContent(const PlayCase& c) {
  WriteStartingSave(c);
  app::Options options;
  options.headless = true;
  options.contentDir = c.content;
  options.dataDir = c.dataFolder;
  options.seed = c.seed;
  options.autoplay = true;
  options.levels = c.levels;
  options.maxAttempts = c.maxAttempts;

  app::ScriptedPlay play;
  eng::NothingDrawn nothingDrawn;
  const auto adNetwork = app::AdNetworkFromOptions(options);
  std::optional<app::GameBootDef> def = app::GameBootDefFromOptions(options);
  if (!def) return {PlayResult::Refused, "no boot definition"};
  def->adNetwork = adNetwork.get();
  auto boot = app::GameBoot::open(*def);
  if (!boot) return {PlayResult::Refused, "refused at load"};
  eng::Runtime& runtime = boot->runtime();
  runtime.provide<eng::NothingDrawn>(&nothingDrawn);
  play.attach(runtime, options);

  const auto stuckFrames = static_cast<long long>(c.stuckSeconds / kFrameSeconds);
  Progress last;
  long long lastChange = 0;
  PlayOutcome outcome{PlayResult::Played, ""};
  for (long long frame = 1;; ++frame) {
    play.beforeFrame(frame);
    // The bot waits for ever for an obstacle too fast to pass safely, where a player would try anyway and
    // lose: after half the stuck time with nothing ended, the finger is held down, so only a level that
    // can end neither way counts as stuck.
    if (frame - lastChange >= stuckFrames / 2) runtime.input().setPointer(true, kFingerAt);
    runtime.step(kFrameSeconds);
    const auto step = play.afterFrame();
    if (step == app::ScriptedPlay::Outcome::Done) {
      outcome.detail = "passed every level asked for";
      break;
    }
    if (step == app::ScriptedPlay::Outcome::Failed) {
      outcome.detail = "lost until the bot gave up";
      break;
    }
    const Progress now = Progress::Of(Tarnwick::Views::GameController::Instance);
    if (!(now == last)) {
      last = now;
      lastChange = frame;
    } else if (frame - lastChange >= stuckFrames) {
      outcome = {PlayResult::Stuck, Describe(now, c.stuckSeconds)};
      break;
    }
  }
  boot->shutdown();
  return outcome;
}

}  // namespace fuzz
