// File-system calls that fail on demand: the real calls, except those a test's rule picks, which fail
// with the errno it names. Lets tests run the failure paths of writes and set-asides even as root.
#pragma once

#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "engine/platform/FileOps.h"

namespace eng::testing {

class FailingFileOps : public eng::FileOps {
 public:
  // `call` is the method's name ("createExclusive", "write", "sync", "close", "rename", "link", "remove",
  // "copy"); `path` the file it acts on (for write, sync and close the file the descriptor was created
  // for; for rename, link and copy the destination).
  using Rule = std::function<bool(const std::string& call, const std::filesystem::path& path)>;

  Rule fails;
  int error = EIO;
  int failures = 0;  // calls failed so far

  int createExclusive(const std::filesystem::path& path) override {
    if (Fail("createExclusive", path)) return -1;
    const int fd = FileOps::createExclusive(path);
    if (fd >= 0) created_[fd] = path;
    return fd;
  }
  ssize_t write(int fd, const void* data, std::size_t size) override {
    return Fail("write", created_[fd]) ? -1 : FileOps::write(fd, data, size);
  }
  int sync(int fd) override { return Fail("sync", created_[fd]) ? -1 : FileOps::sync(fd); }
  int close(int fd) override {
    const std::filesystem::path path = created_[fd];
    created_.erase(fd);
    if (Fail("close", path)) {
      FileOps::close(fd);  // a failed close still releases the descriptor
      errno = error;
      return -1;
    }
    return FileOps::close(fd);
  }
  int rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    return Fail("rename", to) ? -1 : FileOps::rename(from, to);
  }
  int link(const std::filesystem::path& from, const std::filesystem::path& to) override {
    return Fail("link", to) ? -1 : FileOps::link(from, to);
  }
  int remove(const std::filesystem::path& path) override { return Fail("remove", path) ? -1 : FileOps::remove(path); }
  int copy(const std::filesystem::path& from, const std::filesystem::path& to) override {
    return Fail("copy", to) ? -1 : FileOps::copy(from, to);
  }

 private:
  bool Fail(const std::string& call, const std::filesystem::path& path) {
    if (!fails || !fails(call, path)) return false;
    ++failures;
    errno = error;
    return true;
  }

  std::map<int, std::filesystem::path> created_;
};

}  // namespace eng::testing
