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

struct WriteResult {
  bool ok = false;
  std::string error;  // empty when ok
};

struct AtomicWriteOptions {
  // Before the rename, the current target (if any) is hard-linked or copied to
  // this path so the last good file survives a later bad one.
  std::optional<std::filesystem::path> backupPath;
};

// Writes `bytes` to `target` atomically; on any failure the old target is untouched.
WriteResult writeFileAtomically(const std::filesystem::path& target, const std::vector<std::uint8_t>& bytes,
                                const AtomicWriteOptions& options = {});

// Reads a whole file; nullopt (with a reason) if it cannot be opened or is larger than maxBytes.
struct ReadResult {
  std::optional<std::vector<std::uint8_t>> bytes;
  std::string error;
};
ReadResult readWholeFile(const std::filesystem::path& path, std::uintmax_t maxBytes);

}  // namespace eng
