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

// The last `count` lines of `text`.
inline std::string LastLines(const std::string& text, int count) {
  std::size_t start = text.size();
  if (start > 0 && text[start - 1] == '\n') --start;  // the last line's own end
  for (int i = 0; i < count; ++i) {
    const std::size_t newline = start == 0 ? std::string::npos : text.rfind('\n', start - 1);
    if (newline == std::string::npos) return text;
    start = newline;
  }
  return text.substr(start + 1);
}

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
  // A crash's own report is at the end of a long log, where a test runner's summary of a failure cuts it
  // off: put it first.
  const bool died = WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) > 128);
  if (died)
    result.output = "[it died of a signal; the end of its output first]\n" + LastLines(result.output, 30) +
                    "[its whole output]\n" + result.output;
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
