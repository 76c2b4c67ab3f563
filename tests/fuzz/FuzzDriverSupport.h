// What the standalone fuzz driver is made of: a mutator of seed inputs, and a guard that keeps the input in
// play so a crash, a sanitizer report, a hang or an oversized allocation leaves it in a file.
#pragma once

#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace fuzz {

using Bytes = std::vector<std::uint8_t>;
using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start);

// Stacks one to `maxEdits` random edits on a copy of a random seed: bit flips, bytes and 32-bit integers set
// to random or boundary values (the record types, lengths and counts the format reads), ranges erased,
// inserted, duplicated or spliced in from another seed, and cuts. Never longer than maxLen.
class Mutator {
 public:
  Mutator(unsigned long long seed, std::size_t maxLen) : random_(seed), maxLen_(maxLen) {}
  Bytes Mutate(const std::vector<Bytes>& seeds, std::size_t maxEdits = 8);

 private:
  void Edit(Bytes& bytes, const std::vector<Bytes>& seeds);
  std::size_t Below(std::size_t bound) { return bound == 0 ? 0 : static_cast<std::size_t>(random_() % bound); }
  std::uint32_t Interesting32();

  std::mt19937_64 random_;
  std::size_t maxLen_;
};

// On a crash signal, a sanitizer's death, a run over `timeoutSeconds` or an allocation over 8 MB, the input
// being run is written to <artifactPrefix>crash-<hash> (or timeout-, oom-) before the process ends.
void InstallCrashHandlers(const std::string& artifactPrefix, int timeoutSeconds);
// The input about to run; it must outlive the run.
void Watch(const Bytes& input);

}  // namespace fuzz
