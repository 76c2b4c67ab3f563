// The supervisor of the content mutation run: the settings from its command line, one child process per
// case, and the classes the cases fall into.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace fuzz {

inline constexpr const char* kRunUsage =
    "content_mutation_driver --content DIR [options]\n"
    "  --record FILE   a save the bot left: half the cases start at a random level (0 to 59) of it\n"
    "  --cases N       cases to run (default 100)\n"
    "  --seed S        the run's seed (default 1); case K of a seed always does the same damage\n"
    "  --first K       the first case's number (default 0)\n"
    "  --case K        run case K alone, keep its folder and show its log\n"
    "  --jobs J        cases in parallel, 1 to 3 (default 3)\n"
    "  --levels L      levels the bot plays per case (default 2)\n"
    "  --attempts A    tries per level before the bot gives up (default 3)\n"
    "  --stuck-seconds T  game time in which a level must pass, be lost or start again (default 600)\n"
    "  --timeout T     wall-clock seconds per case (default 120)\n"
    "  --memory-mb M   resident memory bound per case (default 1024)\n"
    "  --verbose       a line per case\n";

struct RunSettings {
  std::filesystem::path content;
  std::filesystem::path record;
  std::uint64_t seed = 1;
  long long cases = 100;
  long long first = 0;
  long long only = -1;  // --case
  int jobs = 3;
  int levels = 2;
  int attempts = 3;
  double stuckSeconds = 600.0;
  double timeoutSeconds = 120.0;
  long long memoryMb = 1024;
  bool verbose = false;
  bool help = false;
};

bool ParseRunSettings(int argc, char** argv, RunSettings& settings, std::string& error);

// Runs the cases and prints the table; 0 when no case was bad, 1 otherwise.
int RunCases(const RunSettings& settings);

// The seed of case `index` of a run with seed `runSeed`.
std::uint64_t CaseSeed(std::uint64_t runSeed, long long index);

}  // namespace fuzz
