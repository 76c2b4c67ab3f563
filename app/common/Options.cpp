#include "app/common/Options.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <limits>

#include "app/common/NumberChecks.h"

namespace app {

namespace {
// About 115 days of game time: more than anyone waits for, and at 60 frames a second still below
// kMostFrames, so counting the frames never overflows.
constexpr double kMostSeconds = 10000000.0;
constexpr long long kMostLevels = 1000000;
constexpr double kMostAdSeconds = 3600.0;
}  // namespace

void addOptions(CLI::App& cli, Options& options) {
  cli.add_flag("--headless", options.headless, "Run without a window or audio device on a fixed 1/60 s clock");
  cli.add_option("--data-dir", options.dataDir,
                 "Folder for the save file and preferences (default: $XDG_DATA_HOME/tarnwick)");
  cli.add_option("--content", options.contentDir, "Folder of the designer data")->check(CLI::ExistingDirectory);
  cli.add_option("--seed", options.seed,
                 "Seed of the random source; the same seed and input give the same run (default: 1 headless, the "
                 "clock in a window)")
      ->transform(WholeNumberUnsigned(std::numeric_limits<std::uint64_t>::max()));
  auto* frames =
      cli.add_option("--frames", options.frames, "Number of frames to run")->transform(WholeNumber(1, kMostFrames));
  cli.add_option("--seconds", options.seconds, "Seconds of game time to run (60 frames a second)")
      ->transform(Seconds(0.0, false, kMostSeconds))
      ->excludes(frames);
  cli.add_option("--input", options.inputScript,
                 "Pointer script: one event per line, 'FRAME down X Y' or 'FRAME up' ('#' starts a comment)")
      ->check(CLI::ExistingFile);
  auto* autoplay = cli.add_flag("--autoplay", options.autoplay,
                                "Let a careful bot play; prints one line per level passed on standard output");
  cli.add_option("--levels", options.levels, "With --autoplay: stop after this many levels are passed")
      ->transform(WholeNumber(1, kMostLevels))
      ->needs(autoplay);
  cli.add_option("--max-attempts", options.maxAttempts,
                 "With --autoplay: fail if a level is not passed within this many attempts")
      ->transform(WholeNumber(1, kMostLevels))
      ->needs(autoplay);
  auto* testAds =
      cli.add_flag("--test-ads", options.testAds,
                   "Use the built-in test ad network: every ad loads, a rewarded video plays for 2 s and rewards");
  cli.add_option("--test-ad-seconds", options.testAdSeconds,
                 "With --test-ads: seconds a rewarded video plays before it rewards (default 2)")
      ->transform(Seconds(0.0, true, kMostAdSeconds))
      ->needs(testAds);
  cli.add_option("--ads", options.ads,
                 "Ad network: house (the game's own skins and cafés, default), none, or test (as --test-ads)")
      ->check(CLI::IsMember({"none", "house", "test"}))
      ->excludes(testAds);
  cli.add_option("--dump-save", options.dumpSave, "Print the progress record of a save file as JSON and exit")
      ->check(CLI::ExistingFile);
  cli.add_flag("--notifications", options.listNotifications,
               "Print the reminders waiting to be shown (from the data folder, see --data-dir) and exit");
}

long long framesToRun(const Options& options) {
  if (options.frames) return *options.frames;
  // Autoplay runs until its levels are passed; the bot gives up on a level long before this.
  if (options.autoplay && options.levels && !options.seconds) return std::numeric_limits<long long>::max();
  if (options.seconds) {
    // The command line bounds --seconds; set in code, a time past the longest run is the longest run,
    // and one that is not a time at all is one frame.
    const double frames = std::ceil(*options.seconds * 60.0);
    if (!(frames >= 1.0)) return 1;
    return frames >= static_cast<double>(kMostFrames) ? kMostFrames : static_cast<long long>(frames);
  }
  // The start-up scene waits 3 s before the game scene; then a few seconds of the game itself.
  return 6 * 60;
}

}  // namespace app
