/*
 * Checks whether a storage folder can be used and creates it when missing; failures show up in the
 * status, not as exceptions.
 */
#include "sdk/core/Dependencies.h"

#include <unistd.h>

#include <system_error>

namespace sdk {

DependencyStatus checkStorageFolder(const std::filesystem::path& folder) {
  if (folder.empty()) return DependencyStatus::Available;
  std::error_code ec;
  const auto status = std::filesystem::status(folder, ec);
  if (!std::filesystem::exists(status)) return DependencyStatus::UnavailableMissing;
  if (!std::filesystem::is_directory(status)) return DependencyStatus::UnavailableOther;
  // Creating files in a directory takes both write and search permission.
  if (::access(folder.c_str(), W_OK | X_OK) != 0) return DependencyStatus::UnavailablePermission;
  return DependencyStatus::Available;
}

void repairStorageFolder(const std::filesystem::path& folder) {
  if (folder.empty()) return;
  std::error_code ec;
  // Missing parents are created too; a failure is left for the next check to find.
  std::filesystem::create_directories(folder, ec);
}

}  // namespace sdk
