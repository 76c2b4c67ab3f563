// Where and how the progress record lives on disk: <dataDir>/mirelake.vesk, written atomically with the
// previous good file kept as mirelake.vesk.bak, and damaged files set aside (never deleted) on load.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/persistence/SaveData.h"

namespace eng {
class FileOps;
}  // namespace eng

namespace Tarnwick {

enum class SaveSource {
  Main,      // the save file itself
  Backup,    // the save file was damaged; the previous good one was used
  FirstRun,  // nothing usable on disk: a fresh record
};

struct SaveLoadResult {
  SaveSource source = SaveSource::FirstRun;
  Views::SaveData data;
  std::vector<std::filesystem::path> setAside;  // damaged files moved out of the way during this load
};

class SaveFile {
 public:
  static constexpr const char* kFileName = "mirelake.vesk";
  static constexpr std::uintmax_t kMaxFileBytes = 1u << 20;

  // `libraryName` is the full assembly name the record is written under (a build setting). `fileOps` are
  // the file-system calls writes and set-asides go through; null means the system's.
  SaveFile(std::filesystem::path dataDir, std::string libraryName, eng::FileOps* fileOps = nullptr);

  // Replaces the save file; false if it could not be written, in which case the old one stands. A failure
  // is logged when it starts, not on every save while it lasts, and the first save that works again says
  // so; the same goes for a backup that could not be refreshed.
  bool Save(const Views::SaveData& data);
  SaveLoadResult Load();
  // Removes the save file if there is one; false (logged) only if it exists and could not be removed.
  bool Delete();

  const std::filesystem::path& MainPath() const { return mainPath_; }
  const std::filesystem::path& BackupPath() const { return backupPath_; }

 private:
  enum class Attempt { Loaded, Missing, Damaged };
  Attempt TryLoad(const std::filesystem::path& path, Views::SaveData& out, SaveLoadResult& result);
  bool SetAside(const std::filesystem::path& path, const std::string& reason, SaveLoadResult& result);
  void NoteBackupRefresh(bool asked, const std::string& error);

  std::filesystem::path dataDir_;
  std::string libraryName_;
  std::filesystem::path mainPath_;
  std::filesystem::path backupPath_;
  eng::FileOps* fileOps_;
  // Saves that failed in a row, and backups that could not be refreshed in a row, since the last that worked.
  int failedSaves_ = 0;
  int failedBackups_ = 0;
  // Whether the file at mainPath_ is known to decode (we wrote or loaded it). Until then a save checks it
  // first, so a damaged file never replaces the good backup.
  bool mainKnownGood_ = false;
};

}  // namespace Tarnwick
