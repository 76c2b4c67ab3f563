// The data folder of a bot run that was given none: the bot must never play on the player's own
// progress, so it gets a fresh folder under $TMPDIR (else /tmp), removed with all in it at the end.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace app {

class BotDataFolder {
 public:
  // A new folder "tarnwick-autoplay-XXXXXX" under `parent`; null, with `error` saying why, when it
  // cannot be made.
  static std::unique_ptr<BotDataFolder> create(const std::filesystem::path& parent, std::string& error);
  // $TMPDIR when set and not empty, else /tmp.
  static std::filesystem::path temporaryRoot();

  // Removes the folder and what the run left in it; a failure is logged.
  ~BotDataFolder();
  BotDataFolder(const BotDataFolder&) = delete;
  BotDataFolder& operator=(const BotDataFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  explicit BotDataFolder(std::filesystem::path path) : path_(std::move(path)) {}
  std::filesystem::path path_;
};

}  // namespace app
