#include "game/persistence/SaveFile.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileOps.h"
#include "game/persistence/SaveDataFormat.h"

namespace Tarnwick {
namespace {

std::string utcStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm parts{};
  gmtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
  return text;
}

// Moves `from` to `to` only if nothing is at `to` yet. link() refuses an existing name atomically; where
// links are not possible (some storage, directories) a checked rename does the job for a single process.
bool moveWithoutReplacing(eng::FileOps& ops, const std::filesystem::path& from, const std::filesystem::path& to,
                          bool& taken) {
  taken = false;
  if (ops.link(from, to) == 0) {
    ops.remove(from);
    return true;
  }
  if (errno == EEXIST) {
    taken = true;
    return false;
  }
  std::error_code ec;
  if (std::filesystem::symlink_status(to, ec).type() != std::filesystem::file_type::not_found) {
    taken = !ec;
    return false;
  }
  return ops.rename(from, to) == 0;
}

}  // namespace

SaveFile::SaveFile(std::filesystem::path dataDir, std::string libraryName, eng::FileOps* fileOps)
    : dataDir_(std::move(dataDir)),
      libraryName_(std::move(libraryName)),
      mainPath_(dataDir_ / kFileName),
      backupPath_(dataDir_ / (std::string(kFileName) + ".bak")),
      fileOps_(fileOps ? fileOps : &eng::systemFileOps()) {}

bool SaveFile::Save(const Views::SaveData& data) {
  bool keepBackup = true;
  if (!mainKnownGood_) {
    // The file about to become the backup has not been looked at this session; a damaged one must not push
    // out the good backup.
    std::error_code ec;
    if (std::filesystem::is_regular_file(mainPath_, ec)) {
      SaveLoadResult scratch;
      Views::SaveData ignored;
      if (TryLoad(mainPath_, ignored, scratch) == Attempt::Damaged && scratch.setAside.empty()) keepBackup = false;
    }
  }
  const std::vector<std::uint8_t> bytes = Views::EncodeSaveData(data, libraryName_);
  eng::AtomicWriteOptions options;
  if (keepBackup) options.backupPath = backupPath_;
  options.fileOps = fileOps_;
  const eng::WriteResult written = eng::writeFileAtomically(mainPath_, bytes, options);
  if (!written.ok) {
    // The game saves after every level and menu change: one line when the trouble starts is enough.
    if (failedSaves_++ == 0) eng::log::error("Could not save progress to {}: {}", mainPath_.string(), written.error);
    return false;
  }
  if (failedSaves_ > 0)
    eng::log::info("Saved progress to {} again, after {} failed saves", mainPath_.string(), failedSaves_);
  failedSaves_ = 0;
  NoteBackupRefresh(keepBackup, written.backupError);
  mainKnownGood_ = true;
  return true;
}

void SaveFile::NoteBackupRefresh(bool asked, const std::string& error) {
  if (!error.empty()) {
    if (failedBackups_++ == 0)
      eng::log::warn("Could not refresh the backup {} ({}); it keeps an older save until a refresh works",
                     backupPath_.string(), error);
  } else if (asked && failedBackups_ > 0) {
    eng::log::info("Refreshed the backup {} again, after {} failed refreshes", backupPath_.string(), failedBackups_);
    failedBackups_ = 0;
  }
}

SaveLoadResult SaveFile::Load() {
  SaveLoadResult result;
  switch (TryLoad(mainPath_, result.data, result)) {
    case Attempt::Loaded:
      result.source = SaveSource::Main;
      mainKnownGood_ = true;
      return result;
    case Attempt::Missing:
      // Also after Delete(): the backup then belongs to the erased progress and must not bring it back.
      eng::log::info("No save file at {}; starting a new record", mainPath_.string());
      result.source = SaveSource::FirstRun;
      mainKnownGood_ = true;
      return result;
    case Attempt::Damaged:
      break;
  }
  // If the damaged file could not be moved away, the next save must check it again rather than demote it.
  mainKnownGood_ = !result.setAside.empty();
  result.data = Views::SaveData{};
  if (TryLoad(backupPath_, result.data, result) == Attempt::Loaded) {
    eng::log::warn("Loaded progress from the backup {}", backupPath_.string());
    result.source = SaveSource::Backup;
    return result;
  }
  eng::log::warn("No usable save file or backup in {}; starting a new record", dataDir_.string());
  result.data = Views::SaveData{};
  result.source = SaveSource::FirstRun;
  return result;
}

bool SaveFile::Delete() {
  // The backup goes too: left behind, it could bring the deleted progress back after a later bad file.
  for (const auto* path : {&mainPath_, &backupPath_}) {
    std::error_code ec;
    std::filesystem::remove(*path, ec);
    if (ec) {
      eng::log::error("Could not delete the save file {}: {}", path->string(), ec.message());
      return false;
    }
  }
  mainKnownGood_ = true;
  return true;
}

SaveFile::Attempt SaveFile::TryLoad(const std::filesystem::path& path, Views::SaveData& out, SaveLoadResult& result) {
  std::error_code ec;
  const auto type = std::filesystem::symlink_status(path, ec).type();
  if (type == std::filesystem::file_type::not_found) return Attempt::Missing;
  if (ec) {
    SetAside(path, "cannot inspect it: " + ec.message(), result);
    return Attempt::Damaged;
  }
  eng::ReadResult read = eng::readWholeFile(path, kMaxFileBytes);
  if (!read.bytes) {
    SetAside(path, read.error, result);
    return Attempt::Damaged;
  }
  Views::SaveDataDecodeResult decoded = Views::DecodeSaveData(*read.bytes);
  if (!decoded.data) {
    SetAside(path, decoded.error, result);
    return Attempt::Damaged;
  }
  if (decoded.trailingBytes != 0)
    eng::log::warn("Save file {} has {} bytes after its end record; read the record and left them out", path.string(),
                   decoded.trailingBytes);
  out = std::move(*decoded.data);
  return Attempt::Loaded;
}

bool SaveFile::SetAside(const std::filesystem::path& path, const std::string& reason, SaveLoadResult& result) {
  const std::string base = path.string() + ".damaged-" + utcStamp();
  for (int attempt = 0; attempt < 1000; ++attempt) {
    const std::filesystem::path target = attempt == 0 ? base : base + "-" + std::to_string(attempt);
    bool taken = false;
    if (moveWithoutReplacing(*fileOps_, path, target, taken)) {
      eng::log::error("Save file {} is unusable ({}); kept it as {}", path.string(), reason, target.string());
      result.setAside.push_back(target);
      return true;
    }
    if (!taken) {
      eng::log::error("Save file {} is unusable ({}) and could not be moved to {}: {}", path.string(), reason,
                      target.string(), std::strerror(errno));
      return false;
    }
  }
  eng::log::error("Save file {} is unusable ({}); no free name to keep it under", path.string(), reason);
  return false;
}

}  // namespace Tarnwick
