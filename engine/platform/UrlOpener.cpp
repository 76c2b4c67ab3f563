#include "engine/platform/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/core/Log.h"

extern char** environ;

namespace eng {

bool SystemUrlOpener::open(const std::string& url) {
  // The address is one argv element handed to exec, never parsed by a shell: nothing in it can run.
  std::string program = "xdg-open";
  std::string address = url;
  char* argv[] = {program.data(), address.data(), nullptr};
  pid_t pid = 0;
  const int failed = ::posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
  if (failed != 0) {
    log::warn("could not start the browser (xdg-open): {}", std::strerror(failed));
    return false;
  }
  // Reaped out of the way, so the opener leaves no zombie behind and the game never waits on it.
  std::thread([pid] {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace eng
