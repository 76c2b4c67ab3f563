#include "engine/platform/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "engine/platform/FileOps.h"

namespace eng {
namespace {

// Names tried for a temporary file before giving up: `base`, then `base.1` and on.
constexpr int kTempNames = 8;

std::string errnoText(const char* what, const std::filesystem::path& path) {
  return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

std::filesystem::path tempName(const std::filesystem::path& base, int attempt) {
  std::filesystem::path name = base;
  if (attempt > 0) name += "." + std::to_string(attempt);
  return name;
}

// Clears what is left at one of our temporary names. False when something stays there (a folder that
// holds files, or an entry we may not remove); errno then says why.
bool clearTempName(FileOps& ops, const std::filesystem::path& name) { return ops.remove(name) == 0 || errno == ENOENT; }

struct Temp {
  int fd = -1;
  std::filesystem::path path;
  std::string error;
};

Temp createTemp(FileOps& ops, const std::filesystem::path& target) {
  std::filesystem::path base = target;
  base += ".tmp";
  Temp temp;
  for (int attempt = 0; attempt < kTempNames; ++attempt) {
    temp.path = tempName(base, attempt);
    if (!clearTempName(ops, temp.path)) {
      temp.error = errnoText("cannot clear", temp.path);
      continue;
    }
    temp.fd = ops.createExclusive(temp.path);
    if (temp.fd >= 0) return temp;
    const bool taken = errno == EEXIST;  // by someone else since it was cleared: try the next name
    temp.error = errnoText("cannot create", temp.path);
    if (!taken) return temp;  // no name would do better (no folder, no space, no permission)
  }
  return temp;
}

bool writeAll(FileOps& ops, int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    ssize_t written = ops.write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

// Keeps the previous file under `backup` without ever leaving `backup` half-written: a hard link is
// atomic; where links are not possible the copy goes through a staging name. Returns why it failed, or "".
std::string refreshBackup(FileOps& ops, const std::filesystem::path& target, const std::filesystem::path& backup) {
  std::error_code ec;
  if (!std::filesystem::exists(target, ec)) return {};
  std::filesystem::path base = backup;
  base += ".tmp";
  std::string error;
  for (int attempt = 0; attempt < kTempNames; ++attempt) {
    const std::filesystem::path staging = tempName(base, attempt);
    if (!clearTempName(ops, staging)) {
      error = errnoText("cannot clear", staging);
      continue;
    }
    if (ops.link(target, staging) != 0) {
      const bool taken = errno == EEXIST;
      error = errnoText("cannot link", staging);
      if (taken) continue;
      if (ops.copy(target, staging) != 0) {
        error = errnoText("cannot copy the previous file to", staging);
        ops.remove(staging);
        return error;
      }
    }
    if (ops.rename(staging, backup) != 0) {
      error = errnoText("cannot rename over", backup);
      ops.remove(staging);
      return error;
    }
    return {};
  }
  return error;
}

// Closes and removes the temporary file after a failed step; the result carries the step's error.
WriteResult abandon(FileOps& ops, Temp& temp, const char* what, bool open = true) {
  WriteResult failed{false, errnoText(what, temp.path), {}};
  if (open) ops.close(temp.fd);
  ops.remove(temp.path);
  return failed;
}

}  // namespace

WriteResult writeFileAtomically(const std::filesystem::path& target, const std::vector<std::uint8_t>& bytes,
                                const AtomicWriteOptions& options) {
  FileOps& ops = options.fileOps ? *options.fileOps : systemFileOps();
  Temp temp = createTemp(ops, target);
  if (temp.fd < 0) return {false, temp.error, {}};
  if (!writeAll(ops, temp.fd, bytes.data(), bytes.size())) return abandon(ops, temp, "cannot write");
  if (ops.sync(temp.fd) != 0) return abandon(ops, temp, "cannot flush");
  if (ops.close(temp.fd) != 0) return abandon(ops, temp, "cannot close", false);
  std::string backupError;
  if (options.backupPath) backupError = refreshBackup(ops, target, *options.backupPath);
  if (ops.rename(temp.path, target) != 0) {
    WriteResult failed{false, errnoText("cannot rename over", target), {}};
    ops.remove(temp.path);
    return failed;
  }
  // The folder is not synced after the rename: the new bytes are already on disk, so a power cut can
  // at worst leave the previous complete file in place, never a torn one. Syncing the folder would
  // double the cost of every save for no gain in what the player can lose.
  return {true, {}, std::move(backupError)};
}

ReadResult readWholeFile(const std::filesystem::path& path, std::uintmax_t maxBytes) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) return {std::nullopt, "cannot read " + path.string() + ": " + ec.message()};
  if (size > maxBytes)
    return {std::nullopt, path.string() + " is " + std::to_string(size) + " bytes, more than the " +
                              std::to_string(maxBytes) + " allowed"};
  std::ifstream in(path, std::ios::binary);
  if (!in) return {std::nullopt, "cannot open " + path.string()};
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (in.gcount() != static_cast<std::streamsize>(bytes.size()))
    return {std::nullopt, "short read of " + path.string()};
  return {std::move(bytes), {}};
}

}  // namespace eng
