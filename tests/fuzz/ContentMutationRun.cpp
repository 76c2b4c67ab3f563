/*
 * Runs a batch of cases from one parent process: each case is forked into a child that copies the
 * content folder, damages the copy and plays it. The child reports back through its exit code and
 * the text files in its case folder, which the parent reads once waitpid has reaped it. The
 * parent's single loop starts children while slots are free, reaps one at a time, and between
 * reaps kills those over their time or memory bound. The command line is parsed into the settings
 * before the loop starts.
 */
#include "tests/fuzz/ContentMutationRun.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <thread>
#include <vector>

#include "tests/fuzz/ContentMutator.h"
#include "tests/fuzz/ContentPlay.h"

namespace fuzz {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// The child's exit codes; anything else is a crash.
constexpr int kExitRefused = 10;
constexpr int kExitPlayed = 11;
constexpr int kExitStuck = 12;
// A refusal's message is for a designer: it names the file and fits on a line.
constexpr std::size_t kLongestRefusal = 400;

// The order carries meaning: IsBad counts everything from kStuck on as bad, kClassNames is indexed
// by these values, and kClassCount must stay last because it sizes the arrays.
enum Class { kRefused, kPassed, kLost, kStuck, kCrash, kSanitizer, kTimeout, kMemory, kUnclear, kClassCount };
constexpr std::array<const char*, kClassCount> kClassNames = {"refused at load", "played: passed", "played: lost",
                                                              "STUCK",           "CRASH",          "SANITIZER",
                                                              "TIMEOUT",         "MEMORY",         "REFUSED-UNCLEAR"};
bool IsBad(int c) { return c >= kStuck; }

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

fs::path MakeCaseFolder() {
  std::string pattern = (fs::temp_directory_path() / "tarnwick-content-case-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp " + pattern + ": " + std::strerror(errno));
  return pattern;
}

// The child: damages its copy, plays it, and says how it went in its exit code and result file.
[[noreturn]] void RunChild(const RunSettings& s, long long index, const fs::path& dir) {
  // Redirected before any other work, so whatever the play or a sanitizer prints lands in log.txt,
  // where Classify searches for it.
  const int log = ::open((dir / "log.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (log >= 0) {
    ::dup2(log, STDOUT_FILENO);
    ::dup2(log, STDERR_FILENO);
    ::close(log);
  }
  fs::copy(s.content, dir / "content", fs::copy_options::recursive);
  fs::create_directories(dir / "data");
  // The generator depends on the run seed and the index alone, so a case does the same damage
  // whichever others run beside it.
  ContentMutator mutator(CaseSeed(s.seed, index));
  std::ofstream edits(dir / "edits.txt");
  for (const std::string& edit : mutator.Mutate(dir / "content")) edits << edit << '\n';
  PlayCase play;
  play.content = dir / "content";
  play.dataFolder = dir / "data";
  play.seed = CaseSeed(s.seed, index) % 1000;
  // Half the cases start at a later level of the bot's own save, where the harder obstacles are drawn.
  const std::uint64_t draw = CaseSeed(s.seed ^ 0x5A5Eu, index);
  // The lowest bit of the draw decides whether the save is used and the bits above it choose the
  // level: 245 is odd, 245 >> 1 is 122, and 122 % 60 gives startLevel 2, logged as level 3.
  if (!s.record.empty() && draw % 2 == 1) {
    play.record = s.record;
    play.startLevel = static_cast<int>((draw >> 1) % 60);
    edits << "started at level " << play.startLevel + 1 << " of " << s.record.filename().string() << '\n';
  }
  // Closed before the play starts, so the list of edits is already in the file if the play crashes
  // or is killed.
  edits.close();
  play.levels = s.levels;
  play.maxAttempts = s.attempts;
  play.stuckSeconds = s.stuckSeconds;
  const PlayOutcome outcome = PlayContent(play);
  std::ofstream(dir / "result.txt") << outcome.detail << '\n';
  std::cout.flush();
  // exit, not _exit: LeakSanitizer checks at exit.
  std::exit(outcome.result == PlayResult::Refused ? kExitRefused
            : outcome.result == PlayResult::Stuck ? kExitStuck
                                                  : kExitPlayed);
}

struct Running {
  long long index = 0;
  fs::path dir;
  Clock::time_point started;
  int forced = -1;  // a class the supervisor gave it when it killed it
};

// Resident memory in whole megabytes from the kernel's status text: "VmRSS:  204800 kB" loses its
// six-character label, stoll stops at the space after the digits, and 204800 / 1024 gives 200. A
// process that has already exited has no such line and counts as 0, so it is not killed for
// memory.
long long ResidentMb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stoll(line.substr(6)) / 1024;
  return 0;
}

// The refusal line the boot logged, or "" when there is none.
std::string RefusalLine(const std::string& log) {
  const auto at = log.find("cannot start: ");
  if (at == std::string::npos) return {};
  const auto end = log.find('\n', at);
  return log.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

struct Verdict {
  int cls = kCrash;
  std::string detail;
};

// Weighs the evidence in a fixed order, since one child can show several signs: a kill by the
// supervisor first, then a sanitizer report, then a signal, and the exit code last.
Verdict Classify(const Running& r, int status) {
  const std::string log = ReadText(r.dir / "log.txt");
  std::string result = ReadText(r.dir / "result.txt");
  while (!result.empty() && result.back() == '\n') result.pop_back();
  // The supervisor's SIGKILL would otherwise read as a crash. A child that ended by itself just
  // before the kill still keeps the forced class.
  if (r.forced >= 0) return {r.forced, r.forced == kTimeout ? "over the wall-clock bound" : "over the memory bound"};
  // Searched before the exit code is looked at, because a sanitizer can print its report and let
  // the process carry on to a normal exit.
  for (const char* report : {"runtime error:", "ERROR: AddressSanitizer", "ERROR: LeakSanitizer"})
    if (log.find(report) != std::string::npos) {
      const auto at = log.find(report);
      return {kSanitizer, log.substr(at, log.find('\n', at) - at)};
    }
  if (WIFSIGNALED(status)) return {kCrash, std::string("signal ") + ::strsignal(WTERMSIG(status))};
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (code == kExitStuck) return {kStuck, result};
  if (code == kExitPlayed) return {result.find("passed") != std::string::npos ? kPassed : kLost, result};
  if (code != kExitRefused) return {kCrash, "exit code " + std::to_string(code)};
  const std::string refusal = RefusalLine(log);
  const bool namesFile = refusal.find(".json") != std::string::npos || refusal.find("phrases") != std::string::npos;
  if (refusal.empty() || !namesFile || refusal.size() > kLongestRefusal)
    return {kUnclear, refusal.empty() ? "no refusal logged" : refusal.substr(0, kLongestRefusal) + "..."};
  return {kRefused, refusal};
}

}  // namespace

// Unsigned arithmetic wraps, so a large seed is no problem. Multiplying only the run seed keeps
// seed 1, case 2 apart from seed 2, case 1. A change to the constants gives the cases different
// damage, and replay lines printed earlier stop reproducing theirs.
std::uint64_t CaseSeed(std::uint64_t runSeed, long long index) {
  // splitmix64: neighbouring cases get unrelated streams.
  std::uint64_t z = runSeed * 0x9E3779B97F4A7C15ull + static_cast<std::uint64_t>(index) + 0x632BE59BD9B4E019ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

namespace {

struct Tally {
  std::array<long long, kClassCount> counts{};
  std::map<std::string, long long> refusedFiles;
  std::vector<std::string> bad;
};

void Report(const RunSettings& s, const Running& r, const Verdict& v, Tally& tally) {
  ++tally.counts[v.cls];
  const std::string edits = ReadText(r.dir / "edits.txt");
  if (v.cls == kRefused) {
    const auto json = v.detail.find(".json");
    // Searches backwards from the extension for the last slash before it: in "cannot start:
    // a/levels.json: ..." the slash is at 15 and .json at 22, so 11 characters from 16 give
    // levels.json.
    const auto slash = v.detail.rfind('/', json);
    if (json != std::string::npos && slash != std::string::npos)
      ++tally.refusedFiles[v.detail.substr(slash + 1, json + 5 - slash - 1)];
  }
  std::string line = "case " + std::to_string(r.index) + " [" + kClassNames[v.cls] + "] " + v.detail;
  if (IsBad(v.cls)) {
    std::string edited = edits;
    for (auto& c : edited)
      if (c == '\n') c = ';';
    line += "\n    edits: " + edited + "\n    replay: content_mutation_driver --content " + s.content.string() +
            (s.record.empty() ? "" : " --record " + s.record.string()) + " --seed " + std::to_string(s.seed) +
            " --case " + std::to_string(r.index) + "\n    folder kept: " + r.dir.string();
    tally.bad.push_back(line);
  }
  if (s.verbose || s.only >= 0 || IsBad(v.cls)) std::cout << line << std::endl;
  if (s.only >= 0)
    std::cout << "--- log ---\n"
              << ReadText(r.dir / "log.txt") << "--- edits ---\n"
              << edits << "--- folder kept: " << r.dir.string() << '\n';
  std::error_code ignored;
  if (!IsBad(v.cls) && s.only < 0) fs::remove_all(r.dir, ignored);
}

// Kills a case over its wall-clock or memory bound; the verdict comes when it is reaped.
void Watch(const RunSettings& s, std::map<pid_t, Running>& running) {
  for (auto& [pid, r] : running) {
    if (r.forced >= 0) continue;
    const double seconds = std::chrono::duration<double>(Clock::now() - r.started).count();
    if (seconds > s.timeoutSeconds)
      r.forced = kTimeout;
    else if (ResidentMb(pid) > s.memoryMb)
      r.forced = kMemory;
    // The pid still belongs to this child: the kernel holds it until waitpid collects the child,
    // and RunCases drops the entry at that point.
    if (r.forced >= 0) ::kill(pid, SIGKILL);
  }
}

void PrintTable(const RunSettings& s, const Tally& tally, double seconds) {
  long long total = 0;
  for (long long n : tally.counts) total += n;
  const long long first = s.only >= 0 ? s.only : s.first, last = s.only >= 0 ? s.only : s.first + s.cases - 1;
  std::cout << "\ncontent mutation run: seed " << s.seed << ", cases " << first << " to " << last << ", " << s.levels
            << " levels, " << s.attempts << " attempts, " << seconds << " s\n";
  for (int c = 0; c < kClassCount; ++c)
    std::printf("  %-18s %8lld%s\n", kClassNames[c], tally.counts[c], IsBad(c) ? "  (bad)" : "");
  std::printf("  %-18s %8lld\n", "total", total);
  if (!tally.refusedFiles.empty()) {
    std::cout << "  refused, by the file named:";
    for (const auto& [file, n] : tally.refusedFiles) std::cout << ' ' << file << ' ' << n;
    std::cout << '\n';
  }
  if (tally.bad.empty()) {
    std::cout << "no bad case\n";
    return;
  }
  std::cout << tally.bad.size() << " bad cases:\n";
  for (const auto& line : tally.bad) std::cout << line << '\n';
}

}  // namespace

int RunCases(const RunSettings& s) {
  const auto start = Clock::now();
  long long next = s.only >= 0 ? s.only : s.first;
  // One past the last case, so --case K runs the range K to K + 1 and ignores --first and --cases.
  const long long end = s.only >= 0 ? s.only + 1 : s.first + s.cases;
  std::map<pid_t, Running> running;
  Tally tally;
  while (next < end || !running.empty()) {
    while (next < end && static_cast<int>(running.size()) < s.jobs) {
      Running r{next, MakeCaseFolder(), Clock::now()};
      // Text still buffered at the fork would be copied into the child and printed a second time
      // when it exits.
      std::cout.flush();
      std::fflush(nullptr);
      const pid_t pid = ::fork();
      if (pid < 0) throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
      // RunChild does not return here. An exception thrown in it is caught nowhere on the way up
      // through main, so the child aborts and the parent files the case as a crash.
      if (pid == 0) RunChild(s, r.index, r.dir);
      running.emplace(pid, std::move(r));
      ++next;
    }
    int status = 0;
    const pid_t done = ::waitpid(-1, &status, WNOHANG);
    if (done > 0) {
      auto it = running.find(done);
      if (it == running.end()) continue;
      Report(s, it->second, Classify(it->second, status), tally);
      running.erase(it);
      continue;
    }
    Watch(s, running);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  PrintTable(s, tally, std::chrono::duration<double>(Clock::now() - start).count());
  return tally.bad.empty() ? 0 : 1;
}

namespace {

// stoll throws on text with no digits and on overflow, and stops at the first character it cannot
// use, so comparing `used` with the length rejects "12x". `out` is written only on success.
bool ParseWhole(const std::string& text, long long low, long long high, long long& out) {
  try {
    std::size_t used = 0;
    const long long v = std::stoll(text, &used);
    if (used != text.size() || v < low || v > high) return false;
    out = v;
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

// Stops at the first bad option with `error` filled; options before it are already stored in `s`.
// A repeated option overwrites its earlier value.
bool ParseRunSettings(int argc, char** argv, RunSettings& s, std::string& error) {
  struct Whole {
    const char* flag;
    long long low, high;
    std::function<void(long long)> set;
  };
  // The upper limits keep later sums in range: --first up to 2^60 plus --cases up to 100000000
  // fits a long long.
  const Whole wholes[] = {
      {"--cases", 1, 100000000, [&](long long v) { s.cases = v; }},
      {"--first", 0, 1LL << 60, [&](long long v) { s.first = v; }},
      {"--case", 0, 1LL << 60, [&](long long v) { s.only = v; }},
      {"--seed", 0, 1LL << 62, [&](long long v) { s.seed = static_cast<std::uint64_t>(v); }},
      {"--jobs", 1, 3, [&](long long v) { s.jobs = static_cast<int>(v); }},
      {"--levels", 1, 100, [&](long long v) { s.levels = static_cast<int>(v); }},
      {"--attempts", 1, 100, [&](long long v) { s.attempts = static_cast<int>(v); }},
      {"--stuck-seconds", 1, 86400, [&](long long v) { s.stuckSeconds = static_cast<double>(v); }},
      {"--timeout", 1, 86400, [&](long long v) { s.timeoutSeconds = static_cast<double>(v); }},
      {"--memory-mb", 16, 1 << 20, [&](long long v) { s.memoryMb = v; }},
  };
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--verbose" || arg == "--help") {
      (arg == "--help" ? s.help : s.verbose) = true;
      continue;
    }
    if (i + 1 >= argc) return error = arg + " needs a value", false;
    const std::string value = argv[++i];
    if (arg == "--content" || arg == "--record") {
      (arg == "--content" ? s.content : s.record) = value;
      continue;
    }
    bool known = false;
    for (const Whole& w : wholes) {
      if (arg != w.flag) continue;
      known = true;
      long long v = 0;
      if (!ParseWhole(value, w.low, w.high, v))
        return error = arg + " takes a whole number from " + std::to_string(w.low) + " to " + std::to_string(w.high) +
                       " (got '" + value + "')",
               false;
      w.set(v);
    }
    if (!known) return error = "unknown option " + arg, false;
  }
  if (!s.record.empty() && !fs::is_regular_file(s.record))
    return error = "--record must name a save file (got '" + s.record.string() + "')", false;
  // Skipped for --help, so the usage can be shown without a content folder.
  if (!s.help && !fs::is_regular_file(s.content / "levels.json"))
    return error = "--content must name a content folder (with levels.json)", false;
  return true;
}

}  // namespace fuzz
