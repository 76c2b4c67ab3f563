// Runs the game's own binary as a player or a script would start it, for the tests that check it
// end to end: what it printed (standard output and standard error together) and how it exited.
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
inline RunResult RunGameBinary(const std::string& arguments, const std::string& environment = "") {
  const std::string command =
      environment + (environment.empty() ? "" : " ") + std::string(TARNWICK_BINARY) + " " + arguments + " 2>&1";
  RunResult result;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return result;
  std::array<char, 4096> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe)) result.output += buffer.data();
  const int status = ::pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

}  // namespace Tarnwick::Testing
