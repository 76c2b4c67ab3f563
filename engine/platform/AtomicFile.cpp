#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace eng {
namespace {

std::string errnoText(const char* what, const std::filesystem::path& path) {
  return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

// Keeps the previous file under `backup` without ever leaving `backup` half-written:
// a hard link is atomic; where links are not possible the copy goes through a temp file.
bool refreshBackup(const std::filesystem::path& target, const std::filesystem::path& backup) {
  std::error_code ec;
  if (!std::filesystem::exists(target, ec)) return true;
  std::filesystem::path staging = backup;
  staging += ".tmp";
  std::filesystem::remove(staging, ec);
  if (::link(target.c_str(), staging.c_str()) != 0) {
    std::filesystem::copy_file(target, staging, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) return false;
  }
  return ::rename(staging.c_str(), backup.c_str()) == 0;
}

}  // namespace

WriteResult writeFileAtomically(const std::filesystem::path& target, const std::vector<std::uint8_t>& bytes,
                                const AtomicWriteOptions& options) {
  std::filesystem::path temp = target;
  temp += ".tmp";

  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return {false, errnoText("cannot create", temp)};
  if (!writeAll(fd, bytes.data(), bytes.size())) {
    WriteResult failed{false, errnoText("cannot write", temp)};
    ::close(fd);
    ::unlink(temp.c_str());
    return failed;
  }
  if (::fsync(fd) != 0) {
    WriteResult failed{false, errnoText("cannot flush", temp)};
    ::close(fd);
    ::unlink(temp.c_str());
    return failed;
  }
  if (::close(fd) != 0) {
    WriteResult failed{false, errnoText("cannot close", temp)};
    ::unlink(temp.c_str());
    return failed;
  }
  if (options.backupPath) refreshBackup(target, *options.backupPath);
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    WriteResult failed{false, errnoText("cannot rename over", target)};
    ::unlink(temp.c_str());
    return failed;
  }
  // The folder is not synced after the rename: the new bytes are already on disk, so a power cut can
  // at worst leave the previous complete file in place, never a torn one. Syncing the folder would
  // double the cost of every save for no gain in what the player can lose.
  return {true, {}};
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
