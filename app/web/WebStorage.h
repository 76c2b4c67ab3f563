// The page's persistent folder: IndexedDB (emscripten's IDBFS) mounted at one path. The browser's copy
// is read once at start-up; after that every change to the folder's files (a save, the preferences,
// a schedule) is written back to the browser, as is everything when the page is hidden. The files
// themselves are the same as on a desktop: the save is the same MS-NRBF file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace app {

class WebStorage {
 public:
  // Mounts the folder and starts reading the browser's copy into it.
  explicit WebStorage(std::filesystem::path folder);

  const std::filesystem::path& folder() const { return folder_; }
  // True once the browser's copy is in the folder (or could not be had: the game then starts fresh).
  bool ready() const;
  // Once a frame: writes to the browser if the folder changed since the last write.
  void syncIfChanged();
  // Writes to the browser now (the page is going away).
  void syncNow();
  // Writes to the browser that have finished (for the page's test).
  int completedSyncs() const;

 private:
  std::uint64_t fingerprint() const;

  std::filesystem::path folder_;
  std::uint64_t written_ = 0;
};

}  // namespace app
