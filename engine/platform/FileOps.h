// The file-system calls that atomic writes and setting damaged files aside are made of, behind one small
// interface so a test can make any one of them fail (running as root, permissions cannot). The methods do
// the real thing; a test derives and overrides the call it wants to fail. POSIX style: -1 and errno.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>

namespace eng {

class FileOps {
 public:
  virtual ~FileOps() = default;

  // Creates `path` for writing (mode 0644 before the umask). Never follows a link and never opens
  // something already there: an existing entry fails with EEXIST.
  virtual int createExclusive(const std::filesystem::path& path);
  virtual ssize_t write(int fd, const void* data, std::size_t size);
  virtual int sync(int fd);
  virtual int close(int fd);
  virtual int rename(const std::filesystem::path& from, const std::filesystem::path& to);
  // A second name for `from`; fails with EEXIST if `to` exists.
  virtual int link(const std::filesystem::path& from, const std::filesystem::path& to);
  // A file, link or empty folder; a missing entry fails with ENOENT.
  virtual int remove(const std::filesystem::path& path);
  // A copy of the regular file `from` at `to`, which must not exist yet.
  virtual int copy(const std::filesystem::path& from, const std::filesystem::path& to);
};

// The real calls, shared by everything that is handed no FileOps of its own.
FileOps& systemFileOps();

}  // namespace eng
