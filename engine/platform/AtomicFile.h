// Whole-file writes that never leave a half-written file behind: the bytes go
// to a temporary file beside the target, are flushed to disk, and only then
// renamed over the target. Used for the save file and the preference store.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class FileOps;

struct WriteResult {
  bool ok = false;
  std::string error;  // empty when ok
  // Why the backup could not be refreshed; the write itself still went through. Empty when it was
  // refreshed or none was asked for.
  std::string backupError;
};

struct AtomicWriteOptions {
  // Before the rename, the current target (if any) is hard-linked or copied to
  // this path so the last good file survives a later bad one.
  std::optional<std::filesystem::path> backupPath;
  // The calls the write is made of; null means the system's.
  FileOps* fileOps = nullptr;
};

// Writes `bytes` to `target` atomically; on any failure the old target is untouched. The temporary files
// are named after the target (target.tmp, backup.tmp): whatever is left at such a name, by a crash or
// otherwise, is the writer's own and is cleared first; a folder there that still holds files is stepped
// around (target.tmp.1, ...) rather than deleted.
WriteResult writeFileAtomically(const std::filesystem::path& target, const std::vector<std::uint8_t>& bytes,
                                const AtomicWriteOptions& options = {});

// Reads a whole file; nullopt (with a reason) if it cannot be opened or is larger than maxBytes.
struct ReadResult {
  std::optional<std::vector<std::uint8_t>> bytes;
  std::string error;
};
ReadResult readWholeFile(const std::filesystem::path& path, std::uintmax_t maxBytes);

}  // namespace eng
