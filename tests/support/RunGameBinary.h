// Runs the game's own binaries as a player or a script would start them, for the tests that check them
// end to end: what they printed (standard output and standard error together) and how they exited.
// The tests that need no window run the headless front end's own executable.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace Tarnwick::Testing {

struct RunResult {
  int exitCode = -1;  // -1: it could not be started or did not exit normally
  std::string output;
};

// `environment` goes before the binary on the shell line ("NAME=value ..."); `arguments` after it.
inline RunResult RunBinary(const std::string& binary, const std::string& arguments, const std::string& environment) {
  const std::string command = environment + (environment.empty() ? "" : " ") + binary + " " + arguments + " 2>&1";
  RunResult result;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return result;
  std::array<char, 4096> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe)) result.output += buffer.data();
  const int status = ::pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// `tarnwick`: a window where there is a display, headless with --headless.
inline RunResult RunGameBinary(const std::string& arguments, const std::string& environment = "") {
  return RunBinary(TARNWICK_BINARY, arguments, environment);
}

// `tarnwick-headless`: the headless front end alone.
inline RunResult RunHeadlessBinary(const std::string& arguments, const std::string& environment = "") {
  return RunBinary(TARNWICK_HEADLESS_BINARY, arguments, environment);
}

}  // namespace Tarnwick::Testing
