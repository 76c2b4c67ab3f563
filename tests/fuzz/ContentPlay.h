// One content folder booted and played by the autoplay bot in this process, as the headless front end
// boots and plays it, with a watch for a level that never ends.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace fuzz {

enum class PlayResult {
  Refused,  // the boot refused the folder (its reason is in the log)
  Played,   // every level the bot met ended: passed, or lost until the bot gave up
  Stuck,    // a level went on for the whole stuck time with no pass, no death and no new game
};

struct PlayCase {
  std::filesystem::path content;
  std::filesystem::path dataFolder;
  std::uint64_t seed = 7;
  int levels = 2;
  int maxAttempts = 3;
  // With a progress record (a save the bot left), the bot starts at this level (counted from 0) of it, so
  // the harder obstacles later levels draw are played too; otherwise from a fresh start.
  std::filesystem::path record;
  int startLevel = 0;
  // Game time in which something must end: the level passed, the knife lost, or a new game laid out.
  double stuckSeconds = 600.0;
};

struct PlayOutcome {
  PlayResult result = PlayResult::Played;
  std::string detail;  // where it stopped, for the report
};

PlayOutcome PlayContent(const PlayCase& play);

}  // namespace fuzz
