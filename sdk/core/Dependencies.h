// What a back end needs on the device before it can run: here, a folder it may write its files to.
// The status numbers are stable; 0 is usable, anything else is not.
#pragma once

#include <filesystem>

namespace sdk {

enum class DependencyStatus { Available = 0, UnavailableMissing = 3, UnavailablePermission = 4, UnavailableOther = 7 };

// An empty path (a back end kept in memory) is always available.
DependencyStatus checkStorageFolder(const std::filesystem::path& folder);
// Creates the folder if it is missing; the caller checks again afterwards.
void repairStorageFolder(const std::filesystem::path& folder);

}  // namespace sdk
