// The content mutation run: each case copies the content folder, damages it (ContentMutator) and plays it
// (ContentPlay) in a child process of its own, watched for a crash, a sanitizer report, a hang and its
// memory. Every folder must be refused at load with a message naming the file, or load and play on: a
// level that never ends is a fault like a crash. Prints a table of the classes and the seed of every bad
// case, and exits non-zero when there is one. `--help` lists the options.
#include <iostream>

#include "tests/fuzz/ContentMutationRun.h"

int main(int argc, char** argv) {
  fuzz::RunSettings settings;
  std::string error;
  if (!fuzz::ParseRunSettings(argc, argv, settings, error)) {
    std::cerr << "content mutation: " << error << "\n\n" << fuzz::kRunUsage;
    return 2;
  }
  if (settings.help) {
    std::cout << fuzz::kRunUsage;
    return 0;
  }
  return fuzz::RunCases(settings);
}
