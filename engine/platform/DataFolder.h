// Finds (and creates) the folder where the game keeps its preferences and saves between runs.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace eng {

struct DataFolderResult {
  std::filesystem::path path;  // set when ok
  std::string error;           // empty when ok
  bool ok() const { return error.empty(); }
};

// Reads an environment variable; nullopt when unset.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

// The process environment.
std::optional<std::string> processEnvironment(const std::string& name);

// The folder to use: `overrideDir` (the --data-dir option) when given, else $XDG_DATA_HOME/<folderName>/,
// else $HOME/.local/share/<folderName>/, where `folderName` is the game's own. Empty or relative
// XDG_DATA_HOME is ignored, as the XDG rules ask. The folder is created if missing; the error says why
// when it cannot be.
DataFolderResult resolveDataFolder(const std::optional<std::filesystem::path>& overrideDir,
                                   const std::string& folderName,
                                   const EnvironmentLookup& environment = processEnvironment);

}  // namespace eng
