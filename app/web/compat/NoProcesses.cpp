// A web page starts no programs: the C library the web compiler brings declares posix_spawnp but has
// none, so this answers every call the way a system without processes would. The page hands the game
// its own ways of doing what a desktop starts programs for (see WebUrlOpener).
#include <errno.h>
#include <spawn.h>

extern "C" int posix_spawnp(pid_t* /*pid*/, const char* /*file*/, const posix_spawn_file_actions_t* /*actions*/,
                            const posix_spawnattr_t* /*attributes*/, char* const /*argv*/[], char* const /*envp*/[]) {
  return ENOSYS;
}
