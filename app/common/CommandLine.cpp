#include "app/common/CommandLine.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <vector>

namespace app {

std::string languageList(const std::filesystem::path& contentDir) {
  // The same files the phrase tables are read from; only their names are looked at here.
  std::vector<std::string> languages;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(contentDir / "phrases", ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec) && it->path().extension() == ".json") languages.push_back(it->path().stem().string());
  std::sort(languages.begin(), languages.end());
  std::string list;
  for (const auto& language : languages) list += (list.empty() ? "" : ", ") + language;
  return list;
}

std::string exitCodesHelp(bool windowed) {
  std::string text = "Exit codes:\n  0  the run ended as asked\n";
  text += windowed ? "  1  a file could not be written (the preferences or the screenshot), the run ended before the\n"
                     "     frame of its --screenshot, or --dump-save was given no progress record\n"
                   : "  1  the preferences could not be written, or --dump-save was given no progress record\n";
  text +=
      "  2  the command line, the designer data, the data folder or the input script could not be used\n"
      "  3  with --autoplay: a level was not passed within --max-attempts\n";
  if (windowed) text += "  4  with --screenshot: no display to draw on\n";
  return text;
}

std::optional<int> parseCommandLine(CLI::App& cli, int argc, char** argv) {
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 prints the help or the reason; its own codes (100 and up) would mean nothing to a caller.
    return cli.exit(e) == 0 ? 0 : kExitCannotStart;
  }
  return std::nullopt;
}

}  // namespace app
