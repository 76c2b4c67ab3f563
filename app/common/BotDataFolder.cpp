/*
 * Ties a temporary directory to an object's lifetime: create() makes it on disk first and only
 * then builds the owner.
 */
#include "app/common/BotDataFolder.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"

namespace app {

std::unique_ptr<BotDataFolder> BotDataFolder::create(const std::filesystem::path& parent, std::string& error) {
  std::string pattern = (parent / "tarnwick-autoplay-XXXXXX").string();
  // mkdtemp writes the chosen letters over the X's in place, so after success `pattern` is the
  // real path.
  if (!::mkdtemp(pattern.data())) {
    error = "cannot make a data folder for the bot under " + parent.string() + ": " + std::strerror(errno);
    return nullptr;
  }
  return std::unique_ptr<BotDataFolder>(new BotDataFolder(pattern));
}

std::filesystem::path BotDataFolder::temporaryRoot() {
  const char* tmpdir = std::getenv("TMPDIR");
  return tmpdir && *tmpdir ? std::filesystem::path(tmpdir) : std::filesystem::path("/tmp");
}

BotDataFolder::~BotDataFolder() {
  // The error_code overload reports failure without throwing filesystem_error, which must not
  // leave a destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
  if (ec) eng::log::warn("cannot remove the bot's data folder {}: {}", path_.string(), ec.message());
}

}  // namespace app
