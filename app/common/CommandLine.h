// What the command line says beyond its options, the same in both front ends: the exit codes and
// the languages in --help, and one exit code for a command line that cannot be used.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace app {

// The exit code of a refused command line, as of unusable designer data or a missing data folder.
constexpr int kExitCannotStart = 2;

// The languages of the phrase tables under `contentDir`, sorted and joined: "de, en"; "" for none.
std::string languageList(const std::filesystem::path& contentDir);

// The end of --help: what each exit code means. `windowed`: the front end that can open a window.
std::string exitCodesHelp(bool windowed);

// Parses the command line: nullopt to go on, else the code to exit with at once (0 after --help,
// kExitCannotStart with the reason printed when the command line is refused).
std::optional<int> parseCommandLine(CLI::App& cli, int argc, char** argv);

}  // namespace app
