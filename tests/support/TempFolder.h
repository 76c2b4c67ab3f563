// A folder of one test's own under the system's temporary folder. mkdtemp picks a name no other run
// holds, so two test runs on one machine (two checkouts, two CI jobs) never share or clean up each
// other's files. Removed with everything in it when the object goes, unless kept.
#pragma once

#include <stdlib.h>

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

namespace testsupport {

class TempFolder {
 public:
  // `label` starts the folder's name, so a kept folder tells whose it was.
  explicit TempFolder(const std::string& label = "test") {
    std::string safe;
    for (char c : label) safe += std::isalnum(static_cast<unsigned char>(c)) ? c : '-';
    std::string pattern = (std::filesystem::temp_directory_path() / ("tarnwick-" + safe + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    if (!kept_) std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Leaves the folder on disk, e.g. so a failed test's files can be looked at.
  void keep() { kept_ = true; }

 private:
  std::filesystem::path path_;
  bool kept_ = false;
};

}  // namespace testsupport
