#include "engine/platform/DataFolder.h"

#include <cstdlib>
#include <system_error>

namespace eng {
namespace {

std::optional<std::filesystem::path> defaultFolder(const std::string& folderName,
                                                   const EnvironmentLookup& environment) {
  if (auto xdg = environment("XDG_DATA_HOME"); xdg && !xdg->empty()) {
    std::filesystem::path base(*xdg);
    if (base.is_absolute()) return base / folderName;
  }
  if (auto home = environment("HOME"); home && !home->empty())
    return std::filesystem::path(*home) / ".local" / "share" / folderName;
  return std::nullopt;
}

}  // namespace

std::optional<std::string> processEnvironment(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

DataFolderResult resolveDataFolder(const std::optional<std::filesystem::path>& overrideDir,
                                   const std::string& folderName, const EnvironmentLookup& environment) {
  std::filesystem::path folder;
  if (overrideDir && !overrideDir->empty()) {
    folder = *overrideDir;
  } else if (auto found = defaultFolder(folderName, environment)) {
    folder = *found;
  } else {
    return {{}, "no data folder: neither XDG_DATA_HOME (absolute) nor HOME is set; pass --data-dir"};
  }

  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return {{}, "cannot create data folder " + folder.string() + ": " + ec.message()};
  if (!std::filesystem::is_directory(folder, ec))
    return {{}, "data folder " + folder.string() + " exists but is not a folder"};
  return {folder, {}};
}

}  // namespace eng
