// The command line of the game: the options players, designers and tests rely on.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace app {

struct Options {
  bool headless = false;
  std::optional<std::filesystem::path> dataDir;
  std::filesystem::path contentDir;
  // Unset: the headless run takes kHeadlessSeed, a player's window the clock (see ClockSeed).
  std::optional<std::uint64_t> seed;
  std::optional<long long> frames;
  std::optional<double> seconds;
  std::optional<std::filesystem::path> inputScript;
  std::optional<std::filesystem::path> dumpSave;
  bool listNotifications = false;  // print the pending reminders and exit
  bool autoplay = false;
  std::optional<int> levels;  // with autoplay: stop once this many levels are passed
  int maxAttempts = 40;       // with autoplay: give up on a level after this many tries
  // The built-in test ad network instead of none, and how long its rewarded videos play.
  bool testAds = false;
  float testAdSeconds = 2.0f;
  // The ad network: "house" (the game's own cross-promotion, the default), "none" or "test" (as --test-ads).
  std::string ads = "house";
};

// The seed of a headless run without --seed: a run with no options repeats itself.
constexpr std::uint64_t kHeadlessSeed = 1;

// The longest run --frames may ask for: over 190 days at 60 frames a second.
constexpr long long kMostFrames = 1000000000;

// Declares every option on `cli` (so --help lists them) with `options` receiving the values.
void addOptions(CLI::App& cli, Options& options);

// How many frames a headless run lasts: --frames, else --seconds at 60 frames a second, else the
// start sequence plus a short look at the game scene.
long long framesToRun(const Options& options);

}  // namespace app
