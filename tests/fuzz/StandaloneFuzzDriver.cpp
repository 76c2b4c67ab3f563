// A small stand-in for libFuzzer where there is none (g++ has no -fsanitize=fuzzer): it replays a seed
// corpus through LLVMFuzzerTestOneInput, then feeds it random mutations of the seeds for a bounded number
// of runs or seconds. It takes libFuzzer's flags (-runs=, -max_total_time=, -seed=, -max_len=, -timeout=,
// -artifact_prefix=), so a script can run either with one command line. No coverage guidance: it is
// meant to be run under ASan and UBSan, which turn any fault the mutations reach into a crash, and the
// crash leaves the input that caused it in a file.
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/fuzz/FuzzDriverSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using fuzz::Bytes;

struct Options {
  long long runs = -1;  // mutated inputs; -1: until the time is up
  double seconds = 0;   // 0: no time bound
  unsigned long long seed = 0;
  std::size_t maxLen = 64 * 1024;
  int timeout = 10;
  std::string artifactPrefix = "./";
  std::vector<std::filesystem::path> corpus;
};

bool flag(const std::string& arg, const char* name, std::string& value) {
  const std::string prefix = std::string("-") + name + "=";
  if (arg.rfind(prefix, 0) != 0) return false;
  value = arg.substr(prefix.size());
  return true;
}

Options parse(int argc, char** argv) {
  Options options;
  options.seed = static_cast<unsigned long long>(std::time(nullptr));
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    std::string value;
    if (flag(arg, "runs", value)) {
      options.runs = std::stoll(value);
    } else if (flag(arg, "max_total_time", value)) {
      options.seconds = std::stod(value);
    } else if (flag(arg, "seed", value)) {
      options.seed = std::stoull(value);
    } else if (flag(arg, "max_len", value)) {
      options.maxLen = std::stoull(value);
    } else if (flag(arg, "timeout", value)) {
      options.timeout = std::stoi(value);
    } else if (flag(arg, "artifact_prefix", value)) {
      options.artifactPrefix = value;
    } else if (!arg.empty() && arg[0] == '-') {
      std::fprintf(stderr, "fuzz driver: ignoring %s (a libFuzzer flag this driver does not have)\n", arg.c_str());
    } else {
      options.corpus.emplace_back(arg);
    }
  }
  if (options.runs < 0 && options.seconds <= 0) options.runs = 10000;
  return options;
}

std::vector<Bytes> loadCorpus(const std::vector<std::filesystem::path>& places, std::size_t maxLen) {
  std::vector<std::filesystem::path> files;
  for (const auto& place : places) {
    if (std::filesystem::is_directory(place)) {
      for (const auto& entry : std::filesystem::directory_iterator(place))
        if (entry.is_regular_file()) files.push_back(entry.path());
    } else {
      files.push_back(place);
    }
  }
  std::vector<Bytes> seeds;
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    Bytes bytes(std::istreambuf_iterator<char>(in), {});
    if (bytes.size() > maxLen) bytes.resize(maxLen);
    seeds.push_back(std::move(bytes));
  }
  if (seeds.empty()) seeds.push_back({});
  return seeds;
}

void run(const Bytes& input) {
  fuzz::Watch(input);
  LLVMFuzzerTestOneInput(input.data(), input.size());
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = parse(argc, argv);
  fuzz::InstallCrashHandlers(options.artifactPrefix, options.timeout);
  const std::vector<Bytes> seeds = loadCorpus(options.corpus, options.maxLen);
  std::printf("fuzz driver: %zu seeds, seed %llu, max_len %zu\n", seeds.size(), options.seed, options.maxLen);
  for (const Bytes& seed : seeds) run(seed);

  fuzz::Mutator mutator(options.seed, options.maxLen);
  const fuzz::Clock::time_point start = fuzz::Clock::now();
  long long done = 0;
  for (;; ++done) {
    if (options.runs >= 0 && done >= options.runs) break;
    if (options.seconds > 0 && (done & 255) == 0 && fuzz::SecondsSince(start) >= options.seconds) break;
    run(mutator.Mutate(seeds));
  }
  const double elapsed = fuzz::SecondsSince(start);
  std::printf("fuzz driver: %zu seeds replayed, %lld mutated inputs in %.1f s (%.0f per second), no crash\n",
              seeds.size(), done, elapsed, elapsed > 0 ? static_cast<double>(done) / elapsed : 0.0);
  return 0;
}
